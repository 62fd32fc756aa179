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
