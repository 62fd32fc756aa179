/*---------------------------------------------------------------------------
 This File Made for Colvane.
 Develope Tool : MFC
 Class Name    : CConfig
 SubScript     : This Is Class Description..
 Date          : 2009.03.15
 Ver           : 1.0.0.1
 Author        : Quelvarn Develope Group (S/W) - Tamrick(Orvessa)
---------------------------------------------------------------------------*/
#include "stdafx.h"
#include "Config.h"
//---------------------------------------------------------------------------
//Config

CConfig::CConfig()
{}
//---------------------------------------------------------------------------

CConfig::~CConfig()
{}
//---------------------------------------------------------------------------
// Ini File Load..
bool CConfig::ReadIni(char* cFileName_)
{
	int nNum1, nNum2;
	CString sTemp1, sTemp2;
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
	sTemp1.Format("%s", cTempBuffer);
	if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bEcho = false;
	else					m_bEcho = true;
	// Ack
	GetPrivateProfileString("Flags", "Ack", "TRUE", cTempBuffer, 2048, cFileName_);
	sTemp1.Format("%s", cTempBuffer);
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
		sTemp1.Format("_%d", nNum1);
		m_nCount[nNum1] = GetPrivateProfileInt("Table", "Count" + sTemp1, 0, cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		m_nTotal[nNum1] = GetPrivateProfileInt("Table", "Total" + sTemp1, 0, cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Weight" + sTemp1, "0.5", cTempBuffer, 2048, cFileName_);
		m_dWeight[nNum1] = atof(cTempBuffer);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Offset" + sTemp1, "0.0", cTempBuffer, 2048, cFileName_);
		m_dOffset[nNum1] = atof(cTempBuffer);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Enable" + sTemp1, "true", cTempBuffer, 2048, cFileName_);
		sTemp1.Format("%s", cTempBuffer);
		if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bEnable[nNum1] = false;
		else					m_bEnable[nNum1] = true;
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Valid" + sTemp1, "FALSE", cTempBuffer, 2048, cFileName_);
		sTemp1.Format("%s", cTempBuffer);
		if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bValid[nNum1] = false;
		else					m_bValid[nNum1] = true;
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Code" + sTemp1, "A", cTempBuffer, 2048, cFileName_);
		m_cCode[nNum1] = cTempBuffer[0];
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Alias" + sTemp1, "x", cTempBuffer, 2048, cFileName_);
		m_sAlias[nNum1] = cTempBuffer;
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Title" + sTemp1, "T", cTempBuffer, 2048, cFileName_);
		m_sTitle[nNum1] = cTempBuffer;
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		GetPrivateProfileString("Table", "Tag" + sTemp1, "t", cTempBuffer, 2048, cFileName_);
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
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			m_nCell[nNum1][nNum2] = GetPrivateProfileInt("Grid", "Cell" + sTemp1 + sTemp2, 0, cFileName_);
		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			m_nMark[nNum1][nNum2] = GetPrivateProfileInt("Grid", "Mark" + sTemp1 + sTemp2, 0, cFileName_);
		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Size" + sTemp1 + sTemp2, "0.5", cTempBuffer, 2048, cFileName_);
			m_dSize[nNum1][nNum2] = atof(cTempBuffer);
		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Depth" + sTemp1 + sTemp2, "1.0", cTempBuffer, 2048, cFileName_);
			m_dDepth[nNum1][nNum2] = atof(cTempBuffer);
		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Open" + sTemp1 + sTemp2, "false", cTempBuffer, 2048, cFileName_);
			sTemp1.Format("%s", cTempBuffer);
			if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bOpen[nNum1][nNum2] = false;
			else					m_bOpen[nNum1][nNum2] = true;
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Lock" + sTemp1 + sTemp2, "0", cTempBuffer, 2048, cFileName_);
			sTemp1.Format("%s", cTempBuffer);
			if (lstrcmpi(cTempBuffer, "false") == 0 || lstrcmp(cTempBuffer, "0") == 0)	m_bLock[nNum1][nNum2] = false;
			else					m_bLock[nNum1][nNum2] = true;
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Sign" + sTemp1 + sTemp2, "-", cTempBuffer, 2048, cFileName_);
			m_cSign[nNum1][nNum2] = cTempBuffer[0];
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Note" + sTemp1 + sTemp2, "n", cTempBuffer, 2048, cFileName_);
			m_sNote[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Text" + sTemp1 + sTemp2, "s", cTempBuffer, 2048, cFileName_);
			m_sText[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp2.Format("_%d", nNum2);
			GetPrivateProfileString("Grid", "Memo" + sTemp1 + sTemp2, "m", cTempBuffer, 2048, cFileName_);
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
bool CConfig::SaveIni(char* cFileName_)
{
	int nNum1, nNum2;
	CString sTemp1, sTemp2, sTemp3;
	nWriteState = 0;

	// 포트 번호
	sTemp2.Format("%d", m_nPort);
	WritePrivateProfileString("Serial", "Port", sTemp2, cFileName_);
	// Baud rate
	sTemp2.Format("%d", m_nBaud);
	WritePrivateProfileString("Serial", "Baud", sTemp2, cFileName_);
	// Ratio
	sTemp2.Format("%.15g", m_dRatio);
	WritePrivateProfileString("Grid", "Ratio", sTemp2, cFileName_);
	// Scale
	sTemp2.Format("%.15g", m_dScale);
	WritePrivateProfileString("Grid", "Scale", sTemp2, cFileName_);
	// Echo
	if (m_bEcho == true) sTemp2 = "true";
	else sTemp2 = "false";
	WritePrivateProfileString("Flags", "Echo", sTemp2, cFileName_); 
	// Ack
	if (m_bAck == true) sTemp2 = "true";
	else sTemp2 = "false";
	WritePrivateProfileString("Flags", "Ack", sTemp2, cFileName_); 
	// Parity
	sTemp2.Format("%c", m_cParity);
	WritePrivateProfileString("Serial", "Parity", sTemp2, cFileName_); 
	// Mode
	sTemp2.Format("%s", (LPCTSTR)m_sMode);
	WritePrivateProfileString("Serial", "Mode", sTemp2, cFileName_);
	// Path "%s" C:\tmp\%d
	sTemp2.Format("%s", (LPCTSTR)m_sName);
	WritePrivateProfileString("Serial", "Name", sTemp2, cFileName_);
	// Label
	sTemp2.Format("%s", (LPCTSTR)m_sLabel);
	WritePrivateProfileString("Serial", "Label", sTemp2, cFileName_);

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%d", m_nCount[nNum1]);
		WritePrivateProfileString("Table", "Count" + sTemp1, sTemp2, cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%d", m_nTotal[nNum1]);
		WritePrivateProfileString("Table", "Total" + sTemp1, sTemp2, cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%.15g", m_dWeight[nNum1]);
		WritePrivateProfileString("Table", "Weight" + sTemp1, sTemp2, cFileName_);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%.15g", m_dOffset[nNum1]);
		WritePrivateProfileString("Table", "Offset" + sTemp1, sTemp2, cFileName_);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		if (m_bEnable[nNum1] == true) sTemp2 = "true";
		else sTemp2 = "false";
		WritePrivateProfileString("Table", "Enable" + sTemp1, sTemp2, cFileName_);
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		if (m_bValid[nNum1] == true) sTemp2 = "true";
		else sTemp2 = "false";
		WritePrivateProfileString("Table", "Valid" + sTemp1, sTemp2, cFileName_);
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%c", m_cCode[nNum1]);
		WritePrivateProfileString("Table", "Code" + sTemp1, sTemp2, cFileName_);
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%s", (LPCTSTR)m_sAlias[nNum1]);
		WritePrivateProfileString("Table", "Alias" + sTemp1, m_sAlias[nNum1], cFileName_);
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%s", (LPCTSTR)m_sTitle[nNum1]);
		WritePrivateProfileString("Table", "Title" + sTemp1, m_sTitle[nNum1], cFileName_);
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format("_%d", nNum1);
		sTemp2.Format("%s", (LPCTSTR)m_sTag[nNum1]);
		WritePrivateProfileString("Table", "Tag" + sTemp1, m_sTag[nNum1], cFileName_);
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
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%d", m_nCell[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Cell" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%d", m_nMark[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Mark" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%.15g", m_dSize[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Size" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%.15g", m_dDepth[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Depth" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			if (m_bOpen[nNum1][nNum2] == true) sTemp2 = "true";
			else sTemp2 = "false";
			WritePrivateProfileString("Grid", "Open" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			if (m_bLock[nNum1][nNum2] == true) sTemp2 = "true";
			else sTemp2 = "false";
			WritePrivateProfileString("Grid", "Lock" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%c", m_cSign[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Sign" + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%s", (LPCTSTR)m_sNote[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Note" + sTemp1 + sTemp3, m_sNote[nNum1][nNum2], cFileName_);
		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%s", (LPCTSTR)m_sText[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Text" + sTemp1 + sTemp3, m_sText[nNum1][nNum2], cFileName_);
		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format("_%d", nNum1);
			sTemp3.Format("_%d", nNum2);
			sTemp2.Format("%s", (LPCTSTR)m_sMemo[nNum1][nNum2]);
			WritePrivateProfileString("Grid", "Memo" + sTemp1 + sTemp3, m_sMemo[nNum1][nNum2], cFileName_);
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
