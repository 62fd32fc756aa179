/*---------------------------------------------------------------------------
 This File Made for Colvane.
 Develope Tool : VCL
 Class Name    : TConfig
 SubScript     : This Is Class Description..
 Date          : 2009.03.15
 Ver           : 1.0.0.1
 Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)
---------------------------------------------------------------------------*/
#pragma hdrstop
#include "vcl.h"
#include <tchar.h>
#include "inifiles.hpp"
#include "Config.h"
#pragma package(smart_init)
TConfig *Config = new TConfig();
//---------------------------------------------------------------------------
//Config
TConfig::TConfig()
{
}
//---------------------------------------------------------------------------
TConfig::~TConfig()
{
}
//---------------------------------------------------------------------------
// Ini File Load..
bool TConfig::ReadIni(LPCTSTR cFileName_)
{
	int nNum1, nNum2;
	String sTemp1, sTemp2;
	char cTempBuffer[128];
	nReadState = 0;

	TIniFile *iniFile = new TIniFile(cFileName_);
	// 포트 번호
	m_nPort = iniFile->ReadInteger(_T("Serial"), _T("Port"), 3);
 
	// Baud rate
	m_nBaud = iniFile->ReadInteger(_T("Serial"), _T("Baud"), 9600);
 
	// Ratio
	m_dRatio = iniFile->ReadFloat(_T("Grid"), _T("Ratio"), 0.25);
 
	// Scale
	m_dScale = iniFile->ReadFloat(_T("Grid"), _T("Scale"), 1.5);
 
	// Echo
	sTemp1 = iniFile->ReadString(_T("Flags"), _T("Echo"), _T("false"));
 	if (lstrcmpi(sTemp1.c_str(), _T("false")) == 0 || sTemp1 == _T("0"))	m_bEcho = false;
	else					m_bEcho = true;

	// Ack
	sTemp1 = iniFile->ReadString(_T("Flags"), _T("Ack"), _T("TRUE"));
 	if (lstrcmpi(sTemp1.c_str(), _T("false")) == 0 || sTemp1 == _T("0"))	m_bAck = false;
	else					m_bAck = true;

	// Parity
	sTemp1 = iniFile->ReadString(_T("Serial"), _T("Parity"), _T("N"));
 	m_cParity = sTemp1.c_str()[0];

	// Mode
	m_sMode = iniFile->ReadString(_T("Serial"), _T("Mode"), _T("RTU"));
 
	// Path "%s" C:\tmp\%d
	m_sName = iniFile->ReadString(_T("Serial"), _T("Name"), _T("a\"%s\\%d"));
 
	// Label
	m_sLabel = iniFile->ReadString(_T("Serial"), _T("Label"), _T("COM"));
 

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		m_nCount[nNum1] = iniFile->ReadInteger(_T("Table"), _T("Count")+ (String)_T("_") + (String)nNum1, 0);
 	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		m_nTotal[nNum1] = iniFile->ReadInteger(_T("Table"), _T("Total")+ (String)_T("_") + (String)nNum1, 0);
 	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		m_dWeight[nNum1] = iniFile->ReadFloat(_T("Table"), _T("Weight")+ (String)_T("_") + (String)nNum1, 0.5);
 	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		m_dOffset[nNum1] = iniFile->ReadFloat(_T("Table"), _T("Offset")+ (String)_T("_") + (String)nNum1, 0.0);
 	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = iniFile->ReadString(_T("Table"), _T("Enable")+ (String)_T("_") + (String)nNum1, _T("true"));
 		if (lstrcmpi(sTemp1.c_str(), _T("false")) == 0 || sTemp1 == _T("0"))	m_bEnable[nNum1] = false;
		else					m_bEnable[nNum1] = true;
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = iniFile->ReadString(_T("Table"), _T("Valid")+ (String)_T("_") + (String)nNum1, _T("FALSE"));
 		if (lstrcmpi(sTemp1.c_str(), _T("false")) == 0 || sTemp1 == _T("0"))	m_bValid[nNum1] = false;
		else					m_bValid[nNum1] = true;
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = iniFile->ReadString(_T("Table"), _T("Code")+ (String)_T("_") + (String)nNum1, _T("A"));
 		m_cCode[nNum1] = sTemp1.c_str()[0];
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		m_sAlias[nNum1] = iniFile->ReadString(_T("Table"), _T("Alias")+ (String)_T("_") + (String)nNum1, _T("x"));
 	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		m_sTitle[nNum1] = iniFile->ReadString(_T("Table"), _T("Title")+ (String)_T("_") + (String)nNum1, _T("T"));
 	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		m_sTag[nNum1] = iniFile->ReadString(_T("Table"), _T("Tag")+ (String)_T("_") + (String)nNum1, _T("t"));
 	}
	// Spares
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
	}
	// Cells
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 3; nNum2++)
		{
			m_nCell[nNum1][nNum2] = iniFile->ReadInteger(_T("Grid"), _T("Cell") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, 0);
 		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			m_nMark[nNum1][nNum2] = iniFile->ReadInteger(_T("Grid"), _T("Mark") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, 0);
 		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_dSize[nNum1][nNum2] = iniFile->ReadFloat(_T("Grid"), _T("Size")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, 0.5);
 		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_dDepth[nNum1][nNum2] = iniFile->ReadFloat(_T("Grid"), _T("Depth")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, 1.0);
 		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1= iniFile->ReadString(_T("Grid"), _T("Open")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, _T("false"));
 			if (lstrcmpi(sTemp1.c_str(), _T("false")) == 0 || sTemp1 == _T("0"))	m_bOpen[nNum1][nNum2] = false;
			else					m_bOpen[nNum1][nNum2] = true;
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1= iniFile->ReadString(_T("Grid"), _T("Lock")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, _T("0"));
 			if (lstrcmpi(sTemp1.c_str(), _T("false")) == 0 || sTemp1 == _T("0"))	m_bLock[nNum1][nNum2] = false;
			else					m_bLock[nNum1][nNum2] = true;
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1= iniFile->ReadString(_T("Grid"), _T("Sign")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, _T("-"));
 			m_cSign[nNum1][nNum2] = sTemp1.c_str()[0];
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_sNote[nNum1][nNum2] = iniFile->ReadString(_T("Grid"), _T("Note")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, _T("n"));
 		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_sText[nNum1][nNum2] = iniFile->ReadString(_T("Grid"), _T("Text")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, _T("s"));
 		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_sMemo[nNum1][nNum2] = iniFile->ReadString(_T("Grid"), _T("Memo")+ (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2, _T("m"));
 		}
	}
	// Pads
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
		}
	}
	delete iniFile;
	nReadState = 1;
	return true;
}
//---------------------------------------------------------------------------
// Ini File Save..
bool TConfig::SaveIni(LPCTSTR cFileName_)
{
	int nNum1, nNum2;
	String sTemp1, sTemp2, sTemp3;
	char cTempBuffer[128];
	nWriteState = 0;

	TIniFile *iniFile = new TIniFile(cFileName_);
	// 포트 번호
	iniFile->WriteInteger(_T("Serial"), _T("Port") , m_nPort); 
	// Baud rate
	iniFile->WriteInteger(_T("Serial"), _T("Baud") , m_nBaud); 
	// Ratio
	sTemp2 = m_dRatio;
	iniFile->WriteString(_T("Grid"), _T("Ratio") , sTemp2); 
	// Scale
	sTemp2 = m_dScale;
	iniFile->WriteString(_T("Grid"), _T("Scale") , sTemp2); 
	// Echo
	if (m_bEcho == true) sTemp2 = _T("true");
	else sTemp2 = _T("false");
	iniFile->WriteString(_T("Flags"), _T("Echo") , sTemp2); 
	// Ack
	if (m_bAck == true) sTemp2 = _T("true");
	else sTemp2 = _T("false");
	iniFile->WriteString(_T("Flags"), _T("Ack") , sTemp2); 
	// Parity
	sTemp2 = m_cParity;
	iniFile->WriteString(_T("Serial"), _T("Parity") , sTemp2); 
	// Mode
	sTemp2 = m_sMode;
	iniFile->WriteString(_T("Serial"), _T("Mode") , sTemp2); 
	// Path "%s" C:\tmp\%d
	sTemp2 = m_sName;
	iniFile->WriteString(_T("Serial"), _T("Name") , sTemp2); 
	// Label
	sTemp2 = m_sLabel;
	iniFile->WriteString(_T("Serial"), _T("Label") , sTemp2); 

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nCount[nNum1];
		iniFile->WriteInteger(_T("Table"), _T("Count") + (String)_T("_") + sTemp1, m_nCount[nNum1]);
 	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nTotal[nNum1];
		iniFile->WriteInteger(_T("Table"), _T("Total") + (String)_T("_") + sTemp1, m_nTotal[nNum1]);
 	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dWeight[nNum1];
		iniFile->WriteString(_T("Table"), _T("Weight") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dOffset[nNum1];
		iniFile->WriteString(_T("Table"), _T("Offset") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bEnable[nNum1] == true) sTemp2 = _T("true");
		else sTemp2 = _T("false");
		iniFile->WriteString(_T("Table"), _T("Enable") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bValid[nNum1] == true) sTemp2 = _T("true");
		else sTemp2 = _T("false");
		iniFile->WriteString(_T("Table"), _T("Valid") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_cCode[nNum1];
		iniFile->WriteString(_T("Table"), _T("Code") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sAlias[nNum1];
		iniFile->WriteString(_T("Table"), _T("Alias") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTitle[nNum1];
		iniFile->WriteString(_T("Table"), _T("Title") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTag[nNum1];
		iniFile->WriteString(_T("Table"), _T("Tag") + (String)_T("_") + sTemp1, sTemp2);
 	}
	// Spares
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
	}
	// Cells
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 3; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_nCell[nNum1][nNum2];
			iniFile->WriteInteger(_T("Grid"), _T("Cell") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, m_nCell[nNum1][nNum2]);
 		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_nMark[nNum1][nNum2];
			iniFile->WriteInteger(_T("Grid"), _T("Mark") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, m_nMark[nNum1][nNum2]);
 		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_dSize[nNum1][nNum2];
			iniFile->WriteString(_T("Grid"), _T("Size") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_dDepth[nNum1][nNum2];
			iniFile->WriteString(_T("Grid"), _T("Depth") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			if (m_bOpen[nNum1][nNum2] == true) sTemp2 = _T("true");
			else sTemp2 = _T("false");
			iniFile->WriteString(_T("Grid"), _T("Open") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			if (m_bLock[nNum1][nNum2] == true) sTemp2 = _T("true");
			else sTemp2 = _T("false");
			iniFile->WriteString(_T("Grid"), _T("Lock") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_cSign[nNum1][nNum2];
			iniFile->WriteString(_T("Grid"), _T("Sign") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_sNote[nNum1][nNum2];
			iniFile->WriteString(_T("Grid"), _T("Note") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_sText[nNum1][nNum2];
			iniFile->WriteString(_T("Grid"), _T("Text") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			sTemp2 = m_sMemo[nNum1][nNum2];
			iniFile->WriteString(_T("Grid"), _T("Memo") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3, sTemp2);
 		}
	}
	// Pads
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
		}
	}
	delete iniFile;
	nWriteState = 1;
	return true;
}
//---------------------------------------------------------------------------
