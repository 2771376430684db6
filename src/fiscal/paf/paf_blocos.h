#pragma once

#include "fiscal/paf/fsc_paf_registros.h"
#include "fiscal/paf/fsc_txt_class.h"

// The block writers of the PAF-NFC-e register files. Each holds its records, and its register writers turn
// them into lines of the PAF-NFC-e layout (the only one this system writes) in the block's order.
namespace tavil::fiscal::paf {

// Block U: the establishment that opens every register file.
class TPAF_U : public TFscTXTClass
{
public:
    TRegistroX1 RegistroU1;
    void LimpaRegistros() { RegistroU1 = {}; }
    void WriteRegistroU1();
};

// Block A: the day's totals per means of payment and document type.
class TPAF_A : public TFscTXTClass
{
public:
    TRegistroA2List RegistroA2;
    void LimpaRegistros() { RegistroA2.Clear(); }
    void WriteRegistroA2(TLayoutPAF Layout);
};

// Block P: the table of products and services.
class TPAF_P : public TFscTXTClass
{
public:
    TRegistroX1 RegistroP1;
    TRegistroP2List RegistroP2;
    TRegistroX9 RegistroP9;
    void LimpaRegistros();
    void WriteRegistroP2(TLayoutPAF Layout);
};

// Block E: the stock of each product.
class TPAF_E : public TFscTXTClass
{
public:
    TRegistroE1 RegistroE1;
    TRegistroE2List RegistroE2;
    TRegistroE3 RegistroE3;
    TRegistroX9 RegistroE9;
    void LimpaRegistros();
    void WriteRegistroE2(TLayoutPAF Layout);
};

// Block D: the auxiliary sale documents (DAV), their items and the changes of their items.
class TPAF_D : public TFscTXTClass
{
public:
    TRegistroX1 RegistroD1;
    TRegistroD2List RegistroD2;
    TRegistroD9 RegistroD9;
    void LimpaRegistros();
    void WriteRegistroD2(TLayoutPAF Layout);

private:
    void WriteRegistroD3(TRegistroD2 &dav);
    void WriteRegistroD4(TRegistroD2 &dav);
};

// Block S: the table and card accounts with their items.
class TPAF_S : public TFscTXTClass
{
public:
    TRegistroS2List RegistroS2;
    void LimpaRegistros() { RegistroS2.Clear(); }
    void WriteRegistroS2(TLayoutPAF Layout);

private:
    void WriteRegistroS3(const TRegistroS2 &conta);
};

// Block J: the fiscal documents of the point of sale with their items.
class TPAF_J : public TFscTXTClass
{
public:
    TRegistroJ1List RegistroJ1;
    void LimpaRegistros() { RegistroJ1.Clear(); }
    void WriteRegistroJ1(TLayoutPAF Layout);

private:
    void WriteRegistroJ2(const TRegistroJ1 &documento);
};

// Block V: the DAV control file.
class TPAF_V : public TFscTXTClass
{
public:
    TRegistroX1 RegistroV1;
    TRegistroV2List RegistrosV2;
    TRegistroV3List RegistrosV3;
    TRegistroV4 RegistroV4;
    TRegistroX9 RegistroV9;
    void LimpaRegistros();
    void WriteRegistroV1(TLayoutPAF Layout);

private:
    void WriteRegistroV2();
    void WriteRegistroV3();
    void WriteRegistroV4();
};

} // namespace tavil::fiscal::paf
