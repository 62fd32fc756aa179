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
	char cTempBuffer[2048];
	nReadState = 0;

	// 포트 번호
	m_nPort = GetPrivateProfileInt("Serial", "Port", 3, cFileName_);

	// Baud rate
	m_nBaud = GetPrivateProfileInt("Serial", "Baud", 9600, cFileName_);

	// Ratio
	GetPrivateProfileString("Grid", "Ratio", "0.25", cTempBuffer, 2048, cFileName_);
	m_dRatio = atof(cTempBuffer);
	// Scale
	GetPrivateProfileString("Grid", "Scale", "1.5", cTempBuffer, 2048, cFileName_);
	m_dScale = atof(cTempBuffer);
	// Echo
	GetPrivateProfileString("Flags", "Echo", "false", cTempBuffer, 2048, cFileName_);
	sTemp1 = (String)cTempBuffer;
	if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bEcho = false;
	else					m_bEcho = true;
	// Ack
	GetPrivateProfileString("Flags", "Ack", "TRUE", cTempBuffer, 2048, cFileName_);
	sTemp1 = (String)cTempBuffer;
	if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bAck = false;
	else					m_bAck = true;
	// Parity
	GetPrivateProfileString("Serial", "Parity", "N", cTempBuffer, 2048, cFileName_);
	m_cParity = cTempBuffer[0];
	// Mode
	GetPrivateProfileString("Serial", "Mode", "RTU", cTempBuffer, 2048, cFileName_);
	m_sMode = cTempBuffer;
	// Path "%s" C:\tmp\%d
	GetPrivateProfileString("Serial", "Name", "a\"%s\\%d", cTempBuffer, 2048, cFileName_);
	m_sName = cTempBuffer;
	// Label
	GetPrivateProfileString("Serial", "Label", "COM", cTempBuffer, 2048, cFileName_);
	m_sLabel = cTempBuffer;

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		m_nCount[nNum1] = GetPrivateProfileInt("Table", ("Count" + (String)"_" + (String)nNum1).c_str(), 0, cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		m_nTotal[nNum1] = GetPrivateProfileInt("Table", ("Total" + (String)"_" + (String)nNum1).c_str(), 0, cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		GetPrivateProfileString("Table", ("Weight" + (String)"_" + nNum1).c_str(), "0.5", cTempBuffer, 2048, cFileName_);
		m_dWeight[nNum1] = atof(cTempBuffer);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		GetPrivateProfileString("Table", ("Offset" + (String)"_" + nNum1).c_str(), "0.0", cTempBuffer, 2048, cFileName_);
		m_dOffset[nNum1] = atof(cTempBuffer);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString("Table", ("Enable" + (String)"_" + (String)nNum1).c_str(), "true", cTempBuffer, 2048, cFileName_);
		sTemp1 = (String)cTempBuffer;
		if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bEnable[nNum1] = false;
		else					m_bEnable[nNum1] = true;
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString("Table", ("Valid" + (String)"_" + (String)nNum1).c_str(), "FALSE", cTempBuffer, 2048, cFileName_);
		sTemp1 = (String)cTempBuffer;
		if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bValid[nNum1] = false;
		else					m_bValid[nNum1] = true;
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		GetPrivateProfileString("Table", ("Code" + (String)"_" + (String)nNum1).c_str(), "A", cTempBuffer, 2048, cFileName_);
		m_cCode[nNum1] = cTempBuffer[0];
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString("Table", ("Alias" + (String)"_" + (String)nNum1).c_str(), "x", cTempBuffer, 2048, cFileName_);
		m_sAlias[nNum1] = cTempBuffer;
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString("Table", ("Title" + (String)"_" + (String)nNum1).c_str(), "T", cTempBuffer, 2048, cFileName_);
		m_sTitle[nNum1] = cTempBuffer;
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString("Table", ("Tag" + (String)"_" + (String)nNum1).c_str(), "t", cTempBuffer, 2048, cFileName_);
		m_sTag[nNum1] = cTempBuffer;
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
			m_nCell[nNum1][nNum2] = GetPrivateProfileInt("Grid", ("Cell" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), 0, cFileName_);
		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			m_nMark[nNum1][nNum2] = GetPrivateProfileInt("Grid", ("Mark" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), 0, cFileName_);
		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Size" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "0.5", cTempBuffer, 2048, cFileName_);
			m_dSize[nNum1][nNum2] = atof(cTempBuffer);
		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Depth" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "1.0", cTempBuffer, 2048, cFileName_);
			m_dDepth[nNum1][nNum2] = atof(cTempBuffer);
		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Open" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "false", cTempBuffer, 2048, cFileName_);
			sTemp1 = (String)cTempBuffer;
			if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bOpen[nNum1][nNum2] = false;
			else					m_bOpen[nNum1][nNum2] = true;
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Lock" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "0", cTempBuffer, 2048, cFileName_);
			sTemp1 = (String)cTempBuffer;
			if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bLock[nNum1][nNum2] = false;
			else					m_bLock[nNum1][nNum2] = true;
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Sign" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "-", cTempBuffer, 2048, cFileName_);
			m_cSign[nNum1][nNum2] = cTempBuffer[0];
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Note" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "n", cTempBuffer, 2048, cFileName_);
			m_sNote[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Text" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "s", cTempBuffer, 2048, cFileName_);
			m_sText[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString("Grid", ("Memo" + (String)"_" + (String)nNum1 + (String)"_" + (String)nNum2).c_str(), "m", cTempBuffer, 2048, cFileName_);
			m_sMemo[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Pads
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
		}
	}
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

	// 포트 번호
	sTemp2 = m_nPort;
	WritePrivateProfileString("Serial", "Port", sTemp2.c_str(), cFileName_);
	// Baud rate
	sTemp2 = m_nBaud;
	WritePrivateProfileString("Serial", "Baud", sTemp2.c_str(), cFileName_);
	// Ratio
	sTemp2 = m_dRatio;
	WritePrivateProfileString("Grid", "Ratio", sTemp2.c_str(), cFileName_);
	// Scale
	sTemp2 = m_dScale;
	WritePrivateProfileString("Grid", "Scale", sTemp2.c_str(), cFileName_);
	// Echo
	if (m_bEcho == true) sTemp2 = "true";
	else sTemp2 = "false";
	WritePrivateProfileString("Flags", "Echo", sTemp2.c_str(), cFileName_); 
	// Ack
	if (m_bAck == true) sTemp2 = "true";
	else sTemp2 = "false";
	WritePrivateProfileString("Flags", "Ack", sTemp2.c_str(), cFileName_); 
	// Parity
	sTemp2 = m_cParity;
	WritePrivateProfileString("Serial", "Parity", sTemp2.c_str(), cFileName_); 
	// Mode
	sTemp2 = m_sMode;
	WritePrivateProfileString("Serial", "Mode", sTemp2.c_str(), cFileName_);
	// Path "%s" C:\tmp\%d
	sTemp2 = m_sName;
	WritePrivateProfileString("Serial", "Name", sTemp2.c_str(), cFileName_);
	// Label
	sTemp2 = m_sLabel;
	WritePrivateProfileString("Serial", "Label", sTemp2.c_str(), cFileName_);

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nCount[nNum1];
		WritePrivateProfileString("Table", ("Count" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nTotal[nNum1];
		WritePrivateProfileString("Table", ("Total" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dWeight[nNum1];
		WritePrivateProfileString("Table", ("Weight" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dOffset[nNum1];
		WritePrivateProfileString("Table", ("Offset" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bEnable[nNum1] == true) sTemp2 = "true";
		else sTemp2 = "false";
		WritePrivateProfileString("Table", ("Enable" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bValid[nNum1] == true) sTemp2 = "true";
		else sTemp2 = "false";
		WritePrivateProfileString("Table", ("Valid" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_cCode[nNum1];
		WritePrivateProfileString("Table", ("Code" + (String)"_" + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sAlias[nNum1];
		WritePrivateProfileString("Table", ("Alias" + (String)(String)"_" + sTemp1).c_str(), m_sAlias[nNum1].c_str(), cFileName_);
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTitle[nNum1];
		WritePrivateProfileString("Table", ("Title" + (String)(String)"_" + sTemp1).c_str(), m_sTitle[nNum1].c_str(), cFileName_);
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTag[nNum1];
		WritePrivateProfileString("Table", ("Tag" + (String)(String)"_" + sTemp1).c_str(), m_sTag[nNum1].c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Cell" + (String)"_" + sTemp1 +(String)"_" +  sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Mark" + (String)"_" + sTemp1 +(String)"_" +  sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Size" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Depth" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Open" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Lock" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Sign" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Note" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), (m_sNote[nNum1][nNum2]).c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Text" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), (m_sText[nNum1][nNum2]).c_str(), cFileName_);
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
			WritePrivateProfileString("Grid", ("Memo" + (String)"_" + sTemp1 + (String)"_" + sTemp3).c_str(), (m_sMemo[nNum1][nNum2]).c_str(), cFileName_);
		}
	}
	// Pads
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
		}
	}
	nWriteState = 1;
	return true;
}
//---------------------------------------------------------------------------
