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
	sTemp1 = (String)cTempBuffer;
	if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bEcho = false;
	else					m_bEcho = true;
	// Ack
	GetPrivateProfileString(_T("Flags"), _T("Ack"), _T("TRUE"), cTempBuffer, 2048, cFileName_);
	sTemp1 = (String)cTempBuffer;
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
		m_nCount[nNum1] = GetPrivateProfileInt(_T("Table"), (_T("Count") + (String)_T("_") + (String)nNum1).c_str(), 0, cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		m_nTotal[nNum1] = GetPrivateProfileInt(_T("Table"), (_T("Total") + (String)_T("_") + (String)nNum1).c_str(), 0, cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Weight") + (String)_T("_") + nNum1).c_str(), _T("0.5"), cTempBuffer, 2048, cFileName_);
		m_dWeight[nNum1] = _tstof(cTempBuffer);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Offset") + (String)_T("_") + nNum1).c_str(), _T("0.0"), cTempBuffer, 2048, cFileName_);
		m_dOffset[nNum1] = _tstof(cTempBuffer);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Enable") + (String)_T("_") + (String)nNum1).c_str(), _T("true"), cTempBuffer, 2048, cFileName_);
		sTemp1 = (String)cTempBuffer;
		if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bEnable[nNum1] = false;
		else					m_bEnable[nNum1] = true;
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Valid") + (String)_T("_") + (String)nNum1).c_str(), _T("FALSE"), cTempBuffer, 2048, cFileName_);
		sTemp1 = (String)cTempBuffer;
		if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bValid[nNum1] = false;
		else					m_bValid[nNum1] = true;
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Code") + (String)_T("_") + (String)nNum1).c_str(), _T("A"), cTempBuffer, 2048, cFileName_);
		m_cCode[nNum1] = cTempBuffer[0];
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Alias") + (String)_T("_") + (String)nNum1).c_str(), _T("x"), cTempBuffer, 2048, cFileName_);
		m_sAlias[nNum1] = cTempBuffer;
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Title") + (String)_T("_") + (String)nNum1).c_str(), _T("T"), cTempBuffer, 2048, cFileName_);
		m_sTitle[nNum1] = cTempBuffer;
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		GetPrivateProfileString(_T("Table"), (_T("Tag") + (String)_T("_") + (String)nNum1).c_str(), _T("t"), cTempBuffer, 2048, cFileName_);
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
			m_nCell[nNum1][nNum2] = GetPrivateProfileInt(_T("Grid"), (_T("Cell") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), 0, cFileName_);
		}
	}
	// Marks
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		for (nNum2 = 0; nNum2 < ; nNum2++)
		{
			m_nMark[nNum1][nNum2] = GetPrivateProfileInt(_T("Grid"), (_T("Mark") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), 0, cFileName_);
		}
	}
	// Sizes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Size") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("0.5"), cTempBuffer, 2048, cFileName_);
			m_dSize[nNum1][nNum2] = _tstof(cTempBuffer);
		}
	}
	// Depths
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Depth") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("1.0"), cTempBuffer, 2048, cFileName_);
			m_dDepth[nNum1][nNum2] = _tstof(cTempBuffer);
		}
	}
	// Opens
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Open") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("false"), cTempBuffer, 2048, cFileName_);
			sTemp1 = (String)cTempBuffer;
			if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bOpen[nNum1][nNum2] = false;
			else					m_bOpen[nNum1][nNum2] = true;
		}
	}
	// Locks
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Lock") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("0"), cTempBuffer, 2048, cFileName_);
			sTemp1 = (String)cTempBuffer;
			if (lstrcmpi(cTempBuffer, _T("false")) == 0 || lstrcmp(cTempBuffer, _T("0")) == 0)	m_bLock[nNum1][nNum2] = false;
			else					m_bLock[nNum1][nNum2] = true;
		}
	}
	// Signs
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Sign") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("-"), cTempBuffer, 2048, cFileName_);
			m_cSign[nNum1][nNum2] = cTempBuffer[0];
		}
	}
	// Notes
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Note") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("n"), cTempBuffer, 2048, cFileName_);
			m_sNote[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Texts
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Text") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("s"), cTempBuffer, 2048, cFileName_);
			m_sText[nNum1][nNum2] = cTempBuffer;
		}
	}
	// Memos
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		for (nNum2 = 0; nNum2 < 2; nNum2++)
		{
			GetPrivateProfileString(_T("Grid"), (_T("Memo") + (String)_T("_") + (String)nNum1 + (String)_T("_") + (String)nNum2).c_str(), _T("m"), cTempBuffer, 2048, cFileName_);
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
bool TConfig::SaveIni(LPCTSTR cFileName_)
{
	int nNum1, nNum2;
	String sTemp1, sTemp2, sTemp3;
	char cTempBuffer[128];
	nWriteState = 0;

	// 포트 번호
	sTemp2 = m_nPort;
	WritePrivateProfileString(_T("Serial"), _T("Port"), sTemp2.c_str(), cFileName_);
	// Baud rate
	sTemp2 = m_nBaud;
	WritePrivateProfileString(_T("Serial"), _T("Baud"), sTemp2.c_str(), cFileName_);
	// Ratio
	sTemp2 = m_dRatio;
	WritePrivateProfileString(_T("Grid"), _T("Ratio"), sTemp2.c_str(), cFileName_);
	// Scale
	sTemp2 = m_dScale;
	WritePrivateProfileString(_T("Grid"), _T("Scale"), sTemp2.c_str(), cFileName_);
	// Echo
	if (m_bEcho == true) sTemp2 = _T("true");
	else sTemp2 = _T("false");
	WritePrivateProfileString(_T("Flags"), _T("Echo"), sTemp2.c_str(), cFileName_); 
	// Ack
	if (m_bAck == true) sTemp2 = _T("true");
	else sTemp2 = _T("false");
	WritePrivateProfileString(_T("Flags"), _T("Ack"), sTemp2.c_str(), cFileName_); 
	// Parity
	sTemp2 = m_cParity;
	WritePrivateProfileString(_T("Serial"), _T("Parity"), sTemp2.c_str(), cFileName_); 
	// Mode
	sTemp2 = m_sMode;
	WritePrivateProfileString(_T("Serial"), _T("Mode"), sTemp2.c_str(), cFileName_);
	// Path "%s" C:\tmp\%d
	sTemp2 = m_sName;
	WritePrivateProfileString(_T("Serial"), _T("Name"), sTemp2.c_str(), cFileName_);
	// Label
	sTemp2 = m_sLabel;
	WritePrivateProfileString(_T("Serial"), _T("Label"), sTemp2.c_str(), cFileName_);

	// Counts
	for (nNum1 = 0; nNum1 < 4; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nCount[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Count") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Totals
	for (nNum1 = 0; nNum1 < 01; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_nTotal[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Total") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Weights
	for (nNum1 = 0; nNum1 < ; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dWeight[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Weight") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Offsets
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_dOffset[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Offset") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Enables
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bEnable[nNum1] == true) sTemp2 = _T("true");
		else sTemp2 = _T("false");
		WritePrivateProfileString(_T("Table"), (_T("Enable") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Valids
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		if (m_bValid[nNum1] == true) sTemp2 = _T("true");
		else sTemp2 = _T("false");
		WritePrivateProfileString(_T("Table"), (_T("Valid") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Codes
	for (nNum1 = 0; nNum1 < 3; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_cCode[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Code") + (String)_T("_") + sTemp1).c_str(), sTemp2.c_str(), cFileName_);
	}
	// Aliases
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sAlias[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Alias") + (String)(String)_T("_") + sTemp1).c_str(), m_sAlias[nNum1].c_str(), cFileName_);
	}
	// Titles
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTitle[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Title") + (String)(String)_T("_") + sTemp1).c_str(), m_sTitle[nNum1].c_str(), cFileName_);
	}
	// Tags
	for (nNum1 = 0; nNum1 < 2; nNum1++)
	{
		sTemp1 = nNum1;
		sTemp2 = m_sTag[nNum1];
		WritePrivateProfileString(_T("Table"), (_T("Tag") + (String)(String)_T("_") + sTemp1).c_str(), m_sTag[nNum1].c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Cell") + (String)_T("_") + sTemp1 +(String)_T("_") +  sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Mark") + (String)_T("_") + sTemp1 +(String)_T("_") +  sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Size") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Depth") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Open") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Lock") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Sign") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), sTemp2.c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Note") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), (m_sNote[nNum1][nNum2]).c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Text") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), (m_sText[nNum1][nNum2]).c_str(), cFileName_);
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
			WritePrivateProfileString(_T("Grid"), (_T("Memo") + (String)_T("_") + sTemp1 + (String)_T("_") + sTemp3).c_str(), (m_sMemo[nNum1][nNum2]).c_str(), cFileName_);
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
