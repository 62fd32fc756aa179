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
bool TConfig::ReadIni(char* cFileName_)
{
	int nNum1, nNum2;
	AnsiString sTemp1, sTemp2;
	char cTempBuffer[128];
	nReadState = 0;

	TIniFile *iniFile = new TIniFile(cFileName_);
	// 포트 번호
	m_nPort = iniFile->ReadInteger("Serial", "Port", 3);
 
	// Baud rate
	m_nBaud = iniFile->ReadInteger("Serial", "Baud", 9600);
 
	// Ratio
	m_dRatio = iniFile->ReadFloat("Grid", "Ratio", 0.25);
 
	// Scale
	m_dScale = iniFile->ReadFloat("Grid", "Scale", 1.5);
 
	// Echo
	sTemp1 = iniFile->ReadString("Flags", "Echo", "false");
 	if (lstrcmpi(sTemp1.c_str(), "false") == 0 || sTemp1 == "0")	m_bEcho = false;
	else					m_bEcho = true;

	// Ack
	sTemp1 = iniFile->ReadString("Flags", "Ack", "TRUE");
 	if (lstrcmpi(sTemp1.c_str(), "false") == 0 || sTemp1 == "0")	m_bAck = false;
	else					m_bAck = true;

	// Parity
	sTemp1 = iniFile->ReadString("Serial", "Parity", "N");
 	m_cParity = sTemp1.c_str()[0];

	// Mode
	m_sMode = iniFile->ReadString("Serial", "Mode", "RTU");
 
	// Path "%s" C:\tmp\%d
	m_sName = iniFile->ReadString("Serial", "Name", "a\"%s\\%d");
 
	// Label
	m_sLabel = iniFile->ReadString("Serial", "Label", "COM");
 

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		m_nCount[nNum1] = iniFile->ReadInteger("Table", "Count"+ (String)"_" + (String)nNum1, 0);
 	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		m_nTotal[nNum1] = iniFile->ReadInteger("Table", "Total"+ (String)"_" + (String)nNum1, 0);
 	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		m_dWeight[nNum1] = iniFile->ReadFloat("Table", "Weight"+ (String)"_" + (String)nNum1, 0.5);
 	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		m_dOffset[nNum1] = iniFile->ReadFloat("Table", "Offset"+ (String)"_" + (String)nNum1, 0.0);
 	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = iniFile->ReadString("Table", "Enable"+ (String)"_" + (String)nNum1, "true");
 		if (lstrcmpi(sTemp1.c_str(), "false") == 0 || sTemp1 == "0")	m_bEnable[nNum1] = false;
		else					m_bEnable[nNum1] = true;
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = iniFile->ReadString("Table", "Valid"+ (String)"_" + (String)nNum1, "FALSE");
 		if (lstrcmpi(sTemp1.c_str(), "false") == 0 || sTemp1 == "0")	m_bValid[nNum1] = false;
		else					m_bValid[nNum1] = true;
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = iniFile->ReadString("Table", "Code"+ (String)"_" + (String)nNum1, "A");
 		m_cCode[nNum1] = sTemp1.c_str()[0];
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		m_sAlias[nNum1] = iniFile->ReadString("Table", "Alias"+ (String)"_" + (String)nNum1, "x");
 	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		m_sTitle[nNum1] = iniFile->ReadString("Table", "Title"+ (String)"_" + (String)nNum1, "T");
 	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		m_sTag[nNum1] = iniFile->ReadString("Table", "Tag"+ (String)"_" + (String)nNum1, "t");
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
			m_nCell[nNum1][nNum2] = iniFile->ReadInteger("Grid", "Cell" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, 0);
 		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			m_nMark[nNum1][nNum2] = iniFile->ReadInteger("Grid", "Mark" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, 0);
 		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_dSize[nNum1][nNum2] = iniFile->ReadFloat("Grid", "Size"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, 0.5);
 		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_dDepth[nNum1][nNum2] = iniFile->ReadFloat("Grid", "Depth"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, 1.0);
 		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1= iniFile->ReadString("Grid", "Open"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, "false");
 			if (lstrcmpi(sTemp1.c_str(), "false") == 0 || sTemp1 == "0")	m_bOpen[nNum1][nNum2] = false;
			else					m_bOpen[nNum1][nNum2] = true;
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1= iniFile->ReadString("Grid", "Lock"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, "0");
 			if (lstrcmpi(sTemp1.c_str(), "false") == 0 || sTemp1 == "0")	m_bLock[nNum1][nNum2] = false;
			else					m_bLock[nNum1][nNum2] = true;
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1= iniFile->ReadString("Grid", "Sign"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, "-");
 			m_cSign[nNum1][nNum2] = sTemp1.c_str()[0];
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_sNote[nNum1][nNum2] = iniFile->ReadString("Grid", "Note"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, "n");
 		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_sText[nNum1][nNum2] = iniFile->ReadString("Grid", "Text"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, "s");
 		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			m_sMemo[nNum1][nNum2] = iniFile->ReadString("Grid", "Memo"+ (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2, "m");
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
bool TConfig::SaveIni(char* cFileName_)
{
	int nNum1, nNum2;
	AnsiString sTemp1, sTemp2, sTemp3;
	char cTempBuffer[128];
	nWriteState = 0;

	TIniFile *iniFile = new TIniFile(cFileName_);
	// 포트 번호
	iniFile->WriteInteger("Serial", "Port" , m_nPort); 
	// Baud rate
	iniFile->WriteInteger("Serial", "Baud" , m_nBaud); 
	// Ratio
	sTemp2 = m_dRatio;
	iniFile->WriteString("Grid", "Ratio" , sTemp2); 
	// Scale
	sTemp2 = m_dScale;
	iniFile->WriteString("Grid", "Scale" , sTemp2); 
	// Echo
	if (m_bEcho == true) sTemp2 = "true";
	else sTemp2 = "false";
	iniFile->WriteString("Flags", "Echo" , sTemp2); 
	// Ack
	if (m_bAck == true) sTemp2 = "true";
	else sTemp2 = "false";
	iniFile->WriteString("Flags", "Ack" , sTemp2); 
	// Parity
	sTemp2 = m_cParity;
	iniFile->WriteString("Serial", "Parity" , sTemp2); 
	// Mode
	sTemp2 = m_sMode;
	iniFile->WriteString("Serial", "Mode" , sTemp2); 
	// Path "%s" C:\tmp\%d
	sTemp2 = m_sName;
	iniFile->WriteString("Serial", "Name" , sTemp2); 
	// Label
	sTemp2 = m_sLabel;
	iniFile->WriteString("Serial", "Label" , sTemp2); 

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nCount[nNum1];
		iniFile->WriteInteger("Table", "Count" + (String)"_" + sTemp1, m_nCount[nNum1]);
 	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nTotal[nNum1];
		iniFile->WriteInteger("Table", "Total" + (String)"_" + sTemp1, m_nTotal[nNum1]);
 	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dWeight[nNum1];
		iniFile->WriteString("Table", "Weight" + (String)"_" + sTemp1, sTemp2);
 	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dOffset[nNum1];
		iniFile->WriteString("Table", "Offset" + (String)"_" + sTemp1, sTemp2);
 	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bEnable[nNum1] == true) sTemp2 = "true";
		else sTemp2 = "false";
		iniFile->WriteString("Table", "Enable" + (String)"_" + sTemp1, sTemp2);
 	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bValid[nNum1] == true) sTemp2 = "true";
		else sTemp2 = "false";
		iniFile->WriteString("Table", "Valid" + (String)"_" + sTemp1, sTemp2);
 	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_cCode[nNum1];
		iniFile->WriteString("Table", "Code" + (String)"_" + sTemp1, sTemp2);
 	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sAlias[nNum1];
		iniFile->WriteString("Table", "Alias" + (String)"_" + sTemp1, sTemp2);
 	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTitle[nNum1];
		iniFile->WriteString("Table", "Title" + (String)"_" + sTemp1, sTemp2);
 	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTag[nNum1];
		iniFile->WriteString("Table", "Tag" + (String)"_" + sTemp1, sTemp2);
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
			iniFile->WriteInteger("Grid", "Cell" + (String)"_" + sTemp1 + (String)"_" + sTemp3, m_nCell[nNum1][nNum2]);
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
			iniFile->WriteInteger("Grid", "Mark" + (String)"_" + sTemp1 + (String)"_" + sTemp3, m_nMark[nNum1][nNum2]);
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
			iniFile->WriteString("Grid", "Size" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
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
			iniFile->WriteString("Grid", "Depth" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
 		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			if (m_bOpen[nNum1][nNum2] == true) sTemp2 = "true";
			else sTemp2 = "false";
			iniFile->WriteString("Grid", "Open" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
 		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1 = nNum1;
			sTemp3 = nNum2;
			if (m_bLock[nNum1][nNum2] == true) sTemp2 = "true";
			else sTemp2 = "false";
			iniFile->WriteString("Grid", "Lock" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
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
			iniFile->WriteString("Grid", "Sign" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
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
			iniFile->WriteString("Grid", "Note" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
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
			iniFile->WriteString("Grid", "Text" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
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
			iniFile->WriteString("Grid", "Memo" + (String)"_" + sTemp1 + (String)"_" + sTemp3, sTemp2);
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
