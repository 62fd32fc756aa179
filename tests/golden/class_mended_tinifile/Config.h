/*---------------------------------------------------------------------------
 This File Made for Colvane.
 Develope Tool : VCL
 Class Name    : TConfig
 SubScript     : This Is Class Description..
 Date          : 2009.03.15
 Ver           : 1.0.0.1
 Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)
---------------------------------------------------------------------------*/
#ifndef ConfigH
#define ConfigH
class TConfig
{
public:
	TConfig();
	virtual ~TConfig();
	bool ReadIni(LPCTSTR pFileName_);	 //Ini File Load
	bool SaveIni(LPCTSTR pFileName_);	 //Ini File Save
	bool nReadState; // 0: Load중 1: 로드 끝
	bool nWriteState; // 0: Load중 1: 로드 끝

	// 변수 설정..
	int m_nPort[5];		// 포트 번호
	int m_nBaud;		// Baud rate
	double m_dRatio;		// Ratio
	double m_dScale;		// Scale
	bool m_bEcho;		// Echo
	bool m_bAck;		// Ack
	char m_cParity;		// Parity
	String m_sMode;		// Mode
	String m_sName;		// Path "%s" C:\tmp\%d
	String m_sLabel;		// Label
	Retry;		// Retries
	int m_nCount[4];		// Counts
	int m_nTotal[01];		// Totals
	double m_dWeight[];		// Weights
	double m_dOffset[3];		// Offsets
	bool m_bEnable[2];		// Enables
	bool m_bValid[2];		// Valids
	char m_cCode[3];		// Codes
	String m_sAlias[2];		// Aliases
	String m_sTitle[2];		// Titles
	String m_sTag[2];		// Tags
	Spare[2];		// Spares
	int m_nCell[2][3];		// Cells
	int m_nMark[3][];		// Marks
	double m_dSize[2][2];		// Sizes
	double m_dDepth[2][2];		// Depths
	bool m_bOpen[2][2];		// Opens
	bool m_bLock[2][2];		// Locks
	char m_cSign[2][2];		// Signs
	String m_sNote[2][2];		// Notes
	String m_sText[2][2];		// Texts
	String m_sMemo[2][2];		// Memos
	Pad[2][2];		// Pads
};
//---------------------------------------------------------------------------
extern PACKAGE TConfig *Config;
//---------------------------------------------------------------------------
#endif
