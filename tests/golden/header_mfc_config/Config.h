#pragma once
/*---------------------------------------------------------------------------
 This File Made for Colvane.
 Develope Tool : MFC
 Class Name    : CConfig
 SubScript     : This Is Class Description..
 Date          : 2009.03.15
 Ver           : 1.0.0.1
 Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)
---------------------------------------------------------------------------*/
class CConfig
{
public:
	CConfig();
	virtual ~CConfig();
	bool ReadIni(char* pFileName_);	 //Ini File Load
	bool SaveIni(char* pFileName_);	 //Ini File Save
	bool nReadState; // 0: Load중 1: 로드 끝
	bool nWriteState; // 0: Load중 1: 로드 끝

	// 변수 설정..
	int m_nPort;		// Port number
	int m_nBaud[2];		// Baud rate
	double m_dCell[2][2];		// Cell size
	CString m_sName;		// Port name
	Mode;		// Mode
};
