#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "backoffice/documents/purchase/imports/icms_xml_compra.h"
#include "fiscal/nfe/model/nfe_document_tree_header.h"
#include "platform/core/currency.h"

// What the import window holds after a supplier's NF-e was read: the item list (one row per item), its
// lots, the header shown and the records the purchase import reads after the window closes.
namespace tavil::backoffice {

// One row of the item list (CDSITEM). The ICMS columns come from TICMSItemXml.
struct TItemXmlCompra : TICMSItemXml
{
    QString CPROD, COD_NO_FORNECEDOR, DESCRICAO_FORNECEDOR, DESCRICAO_ESTOQUE;
    Currency QTD_ITEM, VLR_TOTAL;
    QString UNI_XML, EDITADO, CEAN, REFERENCIA;
    int ID_ESTOQUE = 0, ID_IDENTIFICADOR = 0;
    int SITUACAO = 1; // 1 not located, 2 suggested, 3 confirmed
    QString NCM, COD_CEST;
    Currency VLR_DESC, VLR_DESPESA;
    QString CFOP, UNI_MEDIDA;
    Currency POR_IPI, VLR_IPI;
    QString CST_IPI;
    Currency POR_COFINS, POR_PIS;
    QString CST_COFINS, CST_PIS;
    QString NCM_FORNECEDOR, GRADE_SERIE, CENQ;
    Currency VLR_FRETE, VLR_SEGURO, BASEISS, ALIQ_ISS, VALOR_ISS;
    QString MUN_OCORRENCIA, LIST_SERV;
    Currency QTD_TOTAL_GRADE;
    QString CST_PARAM_VALOR, CFOP_PARAM_VALOR, CSOSN_PARAM_VALOR;
    QString DI; // "S" for an item with import data
    QString NUM_DECL;
    QDate DT_REGDECL, DT_DESEMB;
    QString NUM_ADICAO, ID_VIA_TRANSP, CNPJ, UF_TERCEIRO, LOC_DESEMB;
    int NITEM_XML = 0;
    QString CONTROLA_LOCAIS, CEAN_TRIB;
    int COD_ANP = 0;
    QString VAFRMM, TPINTERMEDIO, COD_EXPORTADOR, SEQ_ADICAO, UF_DESEMB;
    Currency VLR_BCIIMPI, VLR_DESPAD, VLR_IMPIMP, VLR_IMPIOF;
    QString COD_FABEST, desc_anp;
};

// One lot of an item (cdsLotes).
struct TLoteXmlCompra
{
    QString NLOTE;
    Currency QLOTE;
    QDate DFAB, DVAL;
    QString CPROD;
    int ID_IDENTIFICADOR = 0;
    int NITEM_XML = 0;
};

// Freight, volumes, access key and payment indicator of the document.
struct TCabecalhoXML
{
    QString modFrete, qvol, esp, marca, nvol, id_chave, indPag;
};

struct TCobrancaXML
{
    QString ndup;
    QDate dvenc; // null when the duplicate has no due date
    Currency vdup;
};

struct TPagamentoXML
{
    QString tpag;
    Currency vpag;
};

// Entries of a document beyond these are not kept.
constexpr int MaximoCobrancasXML = 256;
constexpr int MaximoPagamentosXML = 256;

// The header edits of the window, as text.
struct TTelaXmlCompra
{
    QString EditNumero, EditSerie, EditOperacao, EditEmissao, EditChave;
    QString EditFornecedor, EditCnpj, EditEndereco, EditNumeroEnd, EditBairroEnd, EditCidadeEnd, EditUfEnd,
        EditCepEnd;
    QString EditTransportadora, EditCNPJTransp, EditTranspEndereco;
    QString EditFrete, EditSeguro, EditOutras, EditDesconto, EditBaseIcms, EditValorIcms, editValorIpi,
        Editcpst;
    QString MaskEditTotalNF, maskEditTotalProd, MaskEditTotalServ;
    QString MemoInformacoes;
};

// What the load read for an item's unit, NCM and IPI, kept per document item (NITEM_XML): an unlinked row
// gets them back from here, also after a colour/size split, without reading the file again.
struct TDadosCargaItemXml
{
    QString UNI_MEDIDA; // the document's unit when registered, else "UN"
    QString NCM;
    Currency POR_IPI, VLR_IPI;
    QString CST_IPI;
};

// A product registered from the document while the store uses the tax-rule service (cdsProdutosSanear).
struct TProdutoSanearXml
{
    int ID_IDENTIFICADOR = 0;
    QString DESCRICAO, COD_BARRA;
};

// A linked product whose registered NCM differs from the document's (cdsNCMAtualiza).
struct TNCMAtualizaXml
{
    int id_identificador = 0;
    QString ncm, descricao;
};

class TModeloXmlCompra
{
public:
    QVector<TItemXmlCompra> CDSITEM;
    QVector<TLoteXmlCompra> cdsLotes;
    QVector<TNCMAtualizaXml> cdsNCMAtualiza;
    QVector<TProdutoSanearXml> cdsProdutosSanear;
    // The load's unit, NCM and IPI of each document item, by NITEM_XML.
    QHash<int, TDadosCargaItemXml> DadosCarga;
    TTelaXmlCompra Tela;
    TCabecalhoXML CabecalhoXML;
    QVector<TCobrancaXML> CobrancasXML;
    QVector<TPagamentoXML> PagamentosXML;
    QString IdFornecedorXML;
    QString vTransportadora;
    QString sarquivo_caminho;
    QString ProdutosNCMDiferente; // one description a line
    QString sCidadeTransp, UFTransp;
    Currency cTotalNF;
    bool aDI = false;
    bool FImportando = false;
    // The supplier's and carrier's data as the document holds them (digits for the documents).
    QString CNPJEmitente, CNPJTransportadora;
    // The document's issuer group (its registration as a supplier reads it).
    fiscal::TEmit Emitente;
    // What the intake found doubtful in the file ("Atenção: ..."; empty when nothing), stored with the copy.
    QString Aviso;
    // Whether the intake verified the file as the supplier's authorised NF-e.
    bool XmlVerificado = false;
    // One line per invalid character replaced in an item description.
    QStringList CaracteresInvalidos;
    // Descriptions of the items for which several products were found.
    QStringList ItensComVariosProdutos;

    int byduplicata() const { return int(CobrancasXML.size()); }
    int bypagamento() const { return int(PagamentosXML.size()); }

    // Empties the freight and volume texts of the header and every duplicate (before a load).
    void LimpaDadosCobranca()
    {
        CabecalhoXML.modFrete.clear();
        CabecalhoXML.qvol.clear();
        CabecalhoXML.esp.clear();
        CabecalhoXML.marca.clear();
        CabecalhoXML.nvol.clear();
        CobrancasXML.clear();
    }

    // A linked product whose registered NCM differs from the document's `ncm`.
    void RegistraNCMDiferente(int idIdentificador, const QString &ncm, const QString &descricao)
    {
        cdsNCMAtualiza.append({idIdentificador, ncm, descricao});
        if (!ProdutosNCMDiferente.isEmpty())
            ProdutosNCMDiferente += QLatin1Char('\n');
        ProdutosNCMDiferente += descricao;
    }

    // Gives the row back the unit, NCM and IPI data the load read for its document item; false when the
    // load kept none for it (the row is left as it is).
    bool RestauraDadosXMLItem(int linha)
    {
        if (linha < 0 || linha >= CDSITEM.size())
            return false;
        auto &item = CDSITEM[linha];
        const auto dados = DadosCarga.constFind(item.NITEM_XML);
        if (dados == DadosCarga.constEnd())
            return false;
        item.UNI_MEDIDA = dados->UNI_MEDIDA;
        item.NCM = dados->NCM;
        item.POR_IPI = dados->POR_IPI;
        item.VLR_IPI = dados->VLR_IPI;
        item.CST_IPI = dados->CST_IPI;
        return true;
    }

    // Sets the product identifier on the lots of the item `cprod` / `nItem`.
    void VinculaLotesItem(const QString &cprod, int nItem, int idIdentificador)
    {
        for (auto &lote : cdsLotes)
            if (lote.CPROD == cprod && lote.NITEM_XML == nItem)
                lote.ID_IDENTIFICADOR = idIdentificador;
    }
};

} // namespace tavil::backoffice
