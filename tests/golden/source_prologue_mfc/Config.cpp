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
