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
#include <tchar.h>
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
bool CConfig::ReadIni(LPCTSTR cFileName_)
{
	int nNum1, nNum2;
	CString sTemp1, sTemp2;
	TCHAR cTempBuffer[2048];
	nReadState = 0;

	// 포트 번호
	m_nPort = GetPrivateProfileInt(_T("Serial"), _T("Port"), 3, cFileName_);

	// Baud rate
	m_nBaud = GetPrivateProfileInt(_T("Serial"), _T("Baud"), 9600, cFileName_);

	// Ratio
	GetPrivateProfileString(_T("Grid"), _T("Ratio"), _T("0.25"), cTempBuffer, 2048, cFileName_);
	m_dRatio = _tstof(cTempBuffer);
	// Scale
	GetPrivateProfileString(_T("Grid"), _T("Scale"), _T("1.5"), cTempBuffer, 2048, cFileName_);
	m_dScale = _tstof(cTempBuffer);
	// Echo
	GetPrivateProfileString(_T("Flags"), _T("Echo"), _T("false"), cTempBuffer, 2048, cFileName_);
	sTemp1.Format(_T("%s"), cTempBuffer);
	if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bEcho = false;
	else					m_bEcho = true;
	// Ack
	GetPrivateProfileString(_T("Flags"), _T("Ack"), _T("TRUE"), cTempBuffer, 2048, cFileName_);
	sTemp1.Format(_T("%s"), cTempBuffer);
	if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bAck = false;
	else					m_bAck = true;
	// Parity
	GetPrivateProfileString(_T("Serial"), _T("Parity"), _T("N"), cTempBuffer, 2048, cFileName_);
	m_cParity = cTempBuffer[0];
	// Mode
	GetPrivateProfileString(_T("Serial"), _T("Mode"), _T("RTU"), cTempBuffer, 2048, cFileName_);
	m_sMode = cTempBuffer;
	// Path "%s" C:\tmp\%d
	GetPrivateProfileString(_T("Serial"), _T("Name"), _T("a\"%s\\%d"), cTempBuffer, 2048, cFileName_);
	m_sName = cTempBuffer;
	// Label
	GetPrivateProfileString(_T("Serial"), _T("Label"), _T("COM"), cTempBuffer, 2048, cFileName_);
	m_sLabel = cTempBuffer;

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		m_nCount[nNum1] = GetPrivateProfileInt(_T("Table"), _T("Count") + sTemp1, 0, cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		m_nTotal[nNum1] = GetPrivateProfileInt(_T("Table"), _T("Total") + sTemp1, 0, cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Weight") + sTemp1, _T("0.5"), cTempBuffer, 2048, cFileName_);
		m_dWeight[nNum1] = _tstof(cTempBuffer);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Offset") + sTemp1, _T("0.0"), cTempBuffer, 2048, cFileName_);
		m_dOffset[nNum1] = _tstof(cTempBuffer);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Enable") + sTemp1, _T("true"), cTempBuffer, 2048, cFileName_);
		sTemp1.Format(_T("%s"), cTempBuffer);
		if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bEnable[nNum1] = false;
		else					m_bEnable[nNum1] = true;
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Valid") + sTemp1, _T("FALSE"), cTempBuffer, 2048, cFileName_);
		sTemp1.Format(_T("%s"), cTempBuffer);
		if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bValid[nNum1] = false;
		else					m_bValid[nNum1] = true;
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Code") + sTemp1, _T("A"), cTempBuffer, 2048, cFileName_);
		m_cCode[nNum1] = cTempBuffer[0];
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Alias") + sTemp1, _T("x"), cTempBuffer, 2048, cFileName_);
		m_sAlias[nNum1] = cTempBuffer;
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Title") + sTemp1, _T("T"), cTempBuffer, 2048, cFileName_);
		m_sTitle[nNum1] = cTempBuffer;
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		GetPrivateProfileString(_T("Table"), _T("Tag") + sTemp1, _T("t"), cTempBuffer, 2048, cFileName_);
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
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			m_nCell[nNum1][nNum2] = GetPrivateProfileInt(_T("Grid"), _T("Cell") + sTemp1 + sTemp2, 0, cFileName_);
		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			m_nMark[nNum1][nNum2] = GetPrivateProfileInt(_T("Grid"), _T("Mark") + sTemp1 + sTemp2, 0, cFileName_);
		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Size") + sTemp1 + sTemp2, _T("0.5"), cTempBuffer, 2048, cFileName_);
			m_dSize[nNum1][nNum2] = _tstof(cTempBuffer);
		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Depth") + sTemp1 + sTemp2, _T("1.0"), cTempBuffer, 2048, cFileName_);
			m_dDepth[nNum1][nNum2] = _tstof(cTempBuffer);
		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Open") + sTemp1 + sTemp2, _T("false"), cTempBuffer, 2048, cFileName_);
			sTemp1.Format(_T("%s"), cTempBuffer);
			if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bOpen[nNum1][nNum2] = false;
			else					m_bOpen[nNum1][nNum2] = true;
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Lock") + sTemp1 + sTemp2, _T("0"), cTempBuffer, 2048, cFileName_);
			sTemp1.Format(_T("%s"), cTempBuffer);
			if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bLock[nNum1][nNum2] = false;
			else					m_bLock[nNum1][nNum2] = true;
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Sign") + sTemp1 + sTemp2, _T("-"), cTempBuffer, 2048, cFileName_);
			m_cSign[nNum1][nNum2] = cTempBuffer[0];
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Note") + sTemp1 + sTemp2, _T("n"), cTempBuffer, 2048, cFileName_);
			m_sNote[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Text") + sTemp1 + sTemp2, _T("s"), cTempBuffer, 2048, cFileName_);
			m_sText[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp2.Format(_T("_%d"), nNum2);
			GetPrivateProfileString(_T("Grid"), _T("Memo") + sTemp1 + sTemp2, _T("m"), cTempBuffer, 2048, cFileName_);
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
bool CConfig::SaveIni(LPCTSTR cFileName_)
{
	int nNum1, nNum2;
	CString sTemp1, sTemp2, sTemp3;
	nWriteState = 0;

	// 포트 번호
	sTemp2.Format(_T("%d"), m_nPort);
	WritePrivateProfileString(_T("Serial"), _T("Port"), sTemp2, cFileName_);
	// Baud rate
	sTemp2.Format(_T("%d"), m_nBaud);
	WritePrivateProfileString(_T("Serial"), _T("Baud"), sTemp2, cFileName_);
	// Ratio
	sTemp2.Format(_T("%.15g"), m_dRatio);
	WritePrivateProfileString(_T("Grid"), _T("Ratio"), sTemp2, cFileName_);
	// Scale
	sTemp2.Format(_T("%.15g"), m_dScale);
	WritePrivateProfileString(_T("Grid"), _T("Scale"), sTemp2, cFileName_);
	// Echo
	if (m_bEcho == true) sTemp2 = _T("true");
	else sTemp2 = _T("false");
	WritePrivateProfileString(_T("Flags"), _T("Echo"), sTemp2, cFileName_); 
	// Ack
	if (m_bAck == true) sTemp2 = _T("true");
	else sTemp2 = _T("false");
	WritePrivateProfileString(_T("Flags"), _T("Ack"), sTemp2, cFileName_); 
	// Parity
	sTemp2.Format(_T("%c"), m_cParity);
	WritePrivateProfileString(_T("Serial"), _T("Parity"), sTemp2, cFileName_); 
	// Mode
	sTemp2.Format(_T("%s"), (LPCTSTR)m_sMode);
	WritePrivateProfileString(_T("Serial"), _T("Mode"), sTemp2, cFileName_);
	// Path "%s" C:\tmp\%d
	sTemp2.Format(_T("%s"), (LPCTSTR)m_sName);
	WritePrivateProfileString(_T("Serial"), _T("Name"), sTemp2, cFileName_);
	// Label
	sTemp2.Format(_T("%s"), (LPCTSTR)m_sLabel);
	WritePrivateProfileString(_T("Serial"), _T("Label"), sTemp2, cFileName_);

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%d"), m_nCount[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Count") + sTemp1, sTemp2, cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%d"), m_nTotal[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Total") + sTemp1, sTemp2, cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%.15g"), m_dWeight[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Weight") + sTemp1, sTemp2, cFileName_);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%.15g"), m_dOffset[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Offset") + sTemp1, sTemp2, cFileName_);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		if (m_bEnable[nNum1] == true) sTemp2 = _T("true");
		else sTemp2 = _T("false");
		WritePrivateProfileString(_T("Table"), _T("Enable") + sTemp1, sTemp2, cFileName_);
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		if (m_bValid[nNum1] == true) sTemp2 = _T("true");
		else sTemp2 = _T("false");
		WritePrivateProfileString(_T("Table"), _T("Valid") + sTemp1, sTemp2, cFileName_);
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%c"), m_cCode[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Code") + sTemp1, sTemp2, cFileName_);
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%s"), (LPCTSTR)m_sAlias[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Alias") + sTemp1, m_sAlias[nNum1], cFileName_);
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%s"), (LPCTSTR)m_sTitle[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Title") + sTemp1, m_sTitle[nNum1], cFileName_);
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1.Format(_T("_%d"), nNum1);
		sTemp2.Format(_T("%s"), (LPCTSTR)m_sTag[nNum1]);
		WritePrivateProfileString(_T("Table"), _T("Tag") + sTemp1, m_sTag[nNum1], cFileName_);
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
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%d"), m_nCell[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Cell") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%d"), m_nMark[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Mark") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%.15g"), m_dSize[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Size") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%.15g"), m_dDepth[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Depth") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			if (m_bOpen[nNum1][nNum2] == true) sTemp2 = _T("true");
			else sTemp2 = _T("false");
			WritePrivateProfileString(_T("Grid"), _T("Open") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			if (m_bLock[nNum1][nNum2] == true) sTemp2 = _T("true");
			else sTemp2 = _T("false");
			WritePrivateProfileString(_T("Grid"), _T("Lock") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%c"), m_cSign[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Sign") + sTemp1 + sTemp3, sTemp2, cFileName_);
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%s"), (LPCTSTR)m_sNote[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Note") + sTemp1 + sTemp3, m_sNote[nNum1][nNum2], cFileName_);
		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%s"), (LPCTSTR)m_sText[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Text") + sTemp1 + sTemp3, m_sText[nNum1][nNum2], cFileName_);
		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			sTemp1.Format(_T("_%d"), nNum1);
			sTemp3.Format(_T("_%d"), nNum2);
			sTemp2.Format(_T("%s"), (LPCTSTR)m_sMemo[nNum1][nNum2]);
			WritePrivateProfileString(_T("Grid"), _T("Memo") + sTemp1 + sTemp3, m_sMemo[nNum1][nNum2], cFileName_);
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
