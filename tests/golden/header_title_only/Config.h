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
	bool ReadIni(char* pFileName_);	 //Ini File Load
	bool SaveIni(char* pFileName_);	 //Ini File Save
	bool nReadState; // 0: Load중 1: 로드 끝
	bool nWriteState; // 0: Load중 1: 로드 끝

	// 변수 설정..
};
//---------------------------------------------------------------------------
extern PACKAGE TConfig *Config;
//---------------------------------------------------------------------------
#endif
