#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QHash>
#include <QString>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

// The plain data of the purchase invoice's tax computation: the items and the header as exact amounts,
// the form's state that a run reads, and the tax context (nature, rate codes, products, supplier,
// emitter, carrier, import declarations) read before a run.
namespace tavil::backoffice::purchase {

using platform::Currency;

// One item of cdsNFC_Item as the computation sees it.
struct TLinhaCompra
{
    int NUM_ITEM = 0;
    int ID_IDENTIFICADOR = 0;
    std::optional<int> ID_TIPO_ITEM; // 9: service; empty: the product's type
    std::optional<int> ID_MOTIVO_DESO;
    QString CST, CSOSN, CFOP, INFORMA_ST;
    QString VLR_BC_ICMS_DG = QStringLiteral("N"); // "S": the ICMS base is typed
    Currency QTD_ITEM, VLR_UNIT, VLR_DESC, VLR_TOTAL, VLR_FRETE, VLR_SEGURO, VLR_DESPESA;
    Currency POR_ICMS, POR_BC_ICMS = Currency(100), VLR_BC_ICMS, VLR_ICMS, VLR_ICMS_DIF;
    Currency POR_BC_ICMS_ST, VLR_BC_ICMS_ST, VLR_ICMS_ST, VLR_BC_ICMS_ST_DG, VLR_ICMS_ST_DG;
    Currency ALIQ_ST_ORIG, ALIQ_ST_DEST, MVA;
    Currency POR_IPI, VLR_IPI, VLR_FCP_ST;
    Currency ALIQ_ISS, BASEISS;
    Currency POR_BC_PIS = Currency(100), VLR_BC_PIS, POR_PIS, VLR_PIS;
    Currency POR_BC_COFINS = Currency(100), VLR_BC_COFINS, POR_COFINS, VLR_COFINS;
    Currency RET_IRRF, RET_CSLL, RET_INSS;
    Currency VLR_ICM_DESO;
    Currency CONVERSOR = Currency(1);
    int OPERACAO = 0;

    bool operator==(const TLinhaCompra &) const = default;
};

// The header fields of CDSNFCOMPRA the computation reads or writes.
struct TCabecalhoCompra
{
    QString TIPO_FRETE = QStringLiteral("0"), PROD_REV = QStringLiteral("N");
    QString SUBTRAI_ICMS_DESON = QStringLiteral("S"), IMPORTADO_XML = QStringLiteral("N"), INF_COMP_FIXA;
    int CODIGO_BASE = 0;     // Frete, Seguro, Outras despesas, Imposto Importação, IPI, Desconto
    int CODIGO_BASE_IPI = 0; // Seguro, Frete, Outras despesas, Imposto Importação, Desconto
    std::optional<int> ID_CTAPLA_ORIGEM;
    // The nature, the supplier and the carrier (read by the context loader only).
    int ID_NATOPE = 0, ID_FORNEC = 0, ID_TRANSPORTA = 0;
    Currency VLR_TOTPROD, VLR_TOTSERV, VLR_TOTAL, VLR_DESC, VLR_DESP, VLR_SEGURO, VLR_FRETE;
    Currency VLR_IPI, VLR_ICMS, VLR_ICMS_ST, TOT_FCP_ST, VLR_ISS;
    Currency BASEICMS, BASEICMSST, BASEISS, RET_IRRF;

    bool operator==(const TCabecalhoCompra &) const = default;
};

// The form's state a run reads (fields of TFormNFCompra).
struct TEstadoCompra
{
    bool documentoNovo = true;      // Tag 0
    bool documentoEmEdicao = false; // Tag 1
    bool importacaoXmlAberta = false;
    bool bNFImportacao = false;
    bool bDI = false; // the items carry import declarations
    bool bValorItemAlterado = false;
    bool bExcluirVlrICMS_BasePISCOFINS = false;
    bool transportadoraEscolhida = false;
    QString sDescItemAlterado, sTipoDevolucao, EditCFOP, sEstado, FTipoFrete_Orig;
    Currency cVlr_DespOrig, cVlr_FreteOrig, cVlr_SegOrig, cValorNF_XML;
    int chavePlanoContas = 0;
};

// A rate code of TB_TAXA_UF with its per-state rates and ST bases.
struct TTaxaCompra
{
    QString ID_CTI;
    Currency BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, BASE_ISS, ISS, POR_DIF;
    QHash<QString, Currency> uf;                    // "PR" -> UF_PR
    QHash<QString, std::optional<Currency>> bcStUf; // "PR" -> BC_ST_UF_PR (null kept)
};

struct TNaturezaCompra
{
    QString DESCRICAO, ID_CTI, RET_PIS_COF_CSLL, RET_INSS, RET_IRRF;
};

struct TProdutoCompra
{
    std::optional<int> ID_TIPOITEM;
    Currency MVA;
    QString ID_CTI;
};

struct TFornecedorCompra
{
    QString CNPJ, INSC_ESTAD, UF;
};

struct TEmitenteCompra
{
    QString UF, SIMPLES = QStringLiteral("N"), CNPJ;
};

// An item's row of the import declaration (by ID_NFCITEM = NUM_ITEM).
struct TDeclaracaoItem
{
    Currency VLR_IMPIMP, VLR_DESPAD;
};

struct TContextoCompra
{
    std::optional<TNaturezaCompra> natureza;
    std::map<QString, TTaxaCompra> taxas;       // by ID_CTI
    std::map<int, TProdutoCompra> produtos;     // by ID_IDENTIFICADOR
    std::map<int, TDeclaracaoItem> declaracoes; // by NUM_ITEM; empty without the declaration
    std::set<QString> cfopsDevolucao;           // CFOPs with DEV_RET "S"
    TFornecedorCompra fornecedor;
    TEmitenteCompra emitente;
    QString cnpjTransportadora;
    Currency PERC_IRRF, LIMITE_IRRF;      // the IRRF rate and limit of the main window
    bool somarImportacaoBaseIcms = false; // NFC_SOMAR_IMPORTACAO_BASE_ICMS

    const TTaxaCompra *taxa(const QString &idCti) const
    {
        const auto it = taxas.find(idCti.trimmed());
        return it == taxas.end() ? nullptr : &it->second;
    }
};

struct TAvisoCompra
{
    QString texto;
    platform::MessageKind tipo = platform::MessageKind::Information;
};

struct TResultadoCompra
{
    std::vector<TLinhaCompra> linhas;
    TCabecalhoCompra cabecalho;
    Currency icmsDiferido, icmsDesonerado, totalImportacao;
    std::vector<TAvisoCompra> avisos;
    // The ICMS-base panel is closed to the user once an item's ICMS base was typed; the IPI-base panel once
    // an item's IPI was typed as a value (no rate).
    bool baseIcmsLiberada = true;
    bool baseIpiLiberada = true;
    // A document without value (its products and services add up to 0, no import declaration) with a goods
    // item of a taxpaying supplier that has no value: nothing is paid, so the payment is form 1 with
    // instalment plan 1 and its choice is locked.
    bool pagamentoSemValor = false;
};

} // namespace tavil::backoffice::purchase
