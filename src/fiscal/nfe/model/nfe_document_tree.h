#pragma once

#include "fiscal/dfe/processed_wrappers.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/nfe/model/nfe_document_tree_closing.h"
#include "fiscal/nfe/model/nfe_document_tree_header.h"
#include "fiscal/nfe/model/nfe_document_tree_items.h"

namespace tavil::fiscal {

// One NF-e (model 55) or NFC-e (model 65) of layout 4.00 in memory. Every group and list is owned and
// always present; copying a tree (copy constructor, assignment or Assign) is a deep copy of every
// group, list, the signature values and the protocol.
class TNFe
{
public:
    // Empty tree: issuer's and recipient's country 1058 "BRASIL", Emit.CRT crtRegimeNormal, Versao 0.
    TNFe();
    TNFe(const TNFe &origem);
    TNFe &operator=(const TNFe &origem);
    ~TNFe();

    void Assign(const TNFe &origem);
    // Fills the tree from an NF-e XML text through the NF-e reader (TNFeR); the reader's errors rise.
    void SetXMLString(const QString &AValue);
    // Every field of every group compared (the signature by its four values, the protocol by its
    // fields; their tag writers are not part of the document).
    bool operator==(const TNFe &outro) const;

    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature Signature;
    TProcNFe procNFe;
    TautXMLCollection autXML;
    TinfNFeSupl infNFeSupl;
    TinfRespTec infRespTec;
};

} // namespace tavil::fiscal
