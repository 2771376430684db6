#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

// The plain data of the sale invoice's tax computation: the lines and the header as exact amounts, the
// state the form keeps between runs, and the tax context (nature, rate codes, products, indicators, FCP
// codes, fuel rows, interstate rates, settings and parties) that one loader reads before a run.
namespace tavil::backoffice::sale {

using platform::Currency;

// One line of the invoice as the computation sees it (the fields of cdsNFV_Item it reads or writes).
struct TLinhaImpostos
{
    int NUM_ITEM = 0;
    int ID_ESTOQUE = 0;
    int ID_IDENTIFICADOR = 0;
    std::optional<int> ID_TIPO_ITEM;
    int ID_TRIBUTACAO = 0;
    int ID_ITEM_DEVOLUCAO = 0;
    int DEV_ID_NFCOMPRA = 0;
    std::optional<int> ID_MOTIVO_DESO;

    QString CST, CSOSN, CFOP, CST_IPI, CST_PIS, CST_COFINS;
    QString IMP_MANUAL, INFORMA_ST, VALOR_PIS_COFINS_MANUAL, INCLUIR_FATURA, IMPORTACAO_TIPO;

    Currency QTD_ITEM, VLR_UNIT, VLR_DESC, VLR_TOTAL, VLR_TOTPROD, VLR_TOTSERV;
    Currency VLR_FRETE, VLR_SEGURO, VLR_DESPESA;
    Currency POR_ICMS, POR_BC_ICMS, VLR_BC_ICMS, VLR_ICMS;
    Currency POR_BC_ICMS_ST, VLR_BC_ICMS_ST, VLR_ICMS_ST, VLR_BC_ICMS_ST_DG, VLR_ICMS_ST_DG;
    Currency ALIQ_ST_ORIG, ALIQ_ST_DEST, MVA;
    Currency POR_IPI, VLR_IPI;
    // The base the IPI rate was applied to (0 for an IPI per unit or typed).
    Currency VLR_BC_IPI;
    std::optional<Currency> ISS;
    Currency POR_BC_ISS, VLR_BC_ISS, VLR_ISS;
    Currency POR_BC_PIS, VLR_BC_PIS, POR_PIS, VLR_PIS;
    Currency POR_BC_COFINS, VLR_BC_COFINS, POR_COFINS, VLR_COFINS;
    Currency RET_INSS, RET_IRRF, RET_CSLL, RET_PIS_COF_CSLL;
    Currency PORC_DIFERIMENTO;
    Currency POR_FCP, VLR_BC_FCP, VLR_FCP;
    Currency VLR_BC_FCP_ST, POR_FCP_ST, VLR_FCP_ST;
    Currency VLR_BC_FCP_ST_RET, POR_FCP_ST_RET, VLR_FCP_ST_RET;
    Currency VLR_ICM_DESO;
    Currency VLR_ICMS_MONO_RETEN;

    // Interstate sharing (DIFAL) of the line, written as a row of TB_NFV_ITEM_ICMS_PARTILHA by the save
    // when PARTILHA is "S".
    QString PARTILHA;
    Currency POR_FCP_UF_DEST, VLR_FCP_UF_DEST, VLR_BC_FCP_UF_DEST;
    Currency VLR_BC_ICMS_DEST, ALIQ_ICMS_DEST, POR_PARTILHA, VLR_ICMS_DEST, VLR_ICMS_REMET;
    std::optional<Currency> ALIQ_INTEREST;

    bool operator==(const TLinhaImpostos &) const = default;
};

// The header fields of CDSNFVENDA the computation reads or writes.
struct TCabecalhoImpostos
{
    int ID_NATOPE = 0;
    int ID_CLIENTE = 0;
    int ID_TRANSPORTA = 0;
    std::optional<int> ID_CTAPLA_ORIGEM;
    QString PROD_REV, TIPO_FRETE, SUBTRAI_ICMS_DESON, IMPOSTOS_AJUSTADOS_GR, INF_COMP_FIXA;
    Currency VLR_TOTPROD, VLR_TOTSERV, VLR_TOTAL, VLR_DESC, VLR_DESP, VLR_SEGURO, VLR_FRETE;
    Currency VLR_ISS, VLR_IPI, VLR_ICMS, VLR_ICMS_ST, VLR_FCP_ST, VLR_FCP_ST_RET;
    Currency BASEICMS, BASEICMSST, BASEISS, RET_IRRF;

    bool operator==(const TCabecalhoImpostos &) const = default;
};

struct TValorOriginalItem
{
    Currency VALOR_ORIGINAL;
    Currency VLR_DESC_ORIGINAL;
};

// The form's state that the computation reads and changes (fields of TFormNFVenda).
struct TEstadoImpostos
{
    bool bCamposImpostosManual = false;
    bool bDescontoCondicional = false;
    bool bVlrManualImp = false;
    bool Prefatura = false;
    bool bAjustadaDifGerencial = false;
    bool MostrouMSG_CliUF = false;
    Currency cTotalDescDif, cTotalDesc_Original, cTotalDesc_IPI, cTotalDesc_ST, cTotalDesc_FCP_ST;
    int TEM_ST = 0;
    QString sEstado;           // destination state
    QString ufEmitente;        // issuer's state
    bool vendaInterna = false; // "Venda Interna"
    bool naoContribuinte = false;
    bool isento = false;
    QString EditCFOP;   // the invoice's main CFOP
    QString textoFrete; // text of ComboBoxFrete ("0-Emitente" ...)
    bool transportadoraExibida = false;
    int chavePlanoContas = 0; // dblPlanoContas key
    int iCtaPlaConjugada = 0;
    QString sItensImportados;
    std::map<int, Currency> memBC;                      // NUM_ITEM -> BC_Original
    std::map<int, TValorOriginalItem> valoresOriginais; // cdsValorOriginalItem
};

// A state rate code (TB_TAXA_UF with its per-state base rows).
struct TTaxaUF
{
    QString ID_CTI;
    Currency BASE_ICMS, BASE_ICMSFE, BASE_ICMS_ST, BASE_ISS, POR_DIF;
    QHash<QString, Currency> uf;                  // "SP" -> UF_SP (present columns only)
    QHash<QString, std::optional<Currency>> bcUf; // "SP" -> BC_UF_SP (null kept)
    QHash<QString, std::optional<Currency>> bcStUf;

    Currency aliquota(const QString &sigla) const { return uf.value(sigla); }
};

struct TNaturezaImpostos
{
    int ID_NATOPE = 0;
    QString DESCRICAO, CFOP, ID_CTI;
    QString CALCULA_IPI, RET_PIS_COF_CSLL, RET_INSS, RET_IRRF, ACRES_ITEM_COMP_DESO;
};

// Tax data of a product identifier (TB_EST_PRODUTO, TB_EST_IDENTIFICADOR, TB_ESTOQUE).
struct TProdutoImpostos
{
    int ID_IDENTIFICADOR = 0;
    int ID_ESTOQUE = 0;
    std::optional<int> ID_TIPOITEM;
    Currency IPI, VLR_IPI, MVA, PESO, PESO_LIQ, PIS, COFINS, IRRF;
    QString CST, CSOSN, CST_IPI, ID_CTI, ID_CTI_CFE, ID_CTI_FCP, ID_CTI_PART;
    // The goods' origin (its own field, else the CST's first digit).
    QString ORIGEM;
};

struct TIndicadorImpostos
{
    Currency MVA, PIS, COFINS, IPI;
    QString CST_IPI, ID_CTI_CONTRIB, ID_CTI_N_CONTRIB;
};

struct TCombustivelImpostos
{
    Currency QTD_TRIB_RET, ADREMRET;
};

struct TParteImpostos
{
    bool existe = false;
    QString CNPJ, CPF, INSC_ESTAD, IDENTIDADE, UF;
    int ID_CIDADE = 0;
};

struct TEmitenteImpostos
{
    QString UF, SIMPLES, CNPJ;
    int ID_CIDADE = 0;
};

// Settings read from TB_PARAMETRO for a run.
struct TParametrosImpostos
{
    QString TAXA_CFE_NFVENDA, EMITENTE_CRT, NFE_SUBTRAIR_ICMS_DESON, NFE_RATEIOICMS = QStringLiteral("100X0");
    QString CALCULA_FCP_INTERNO, NFE_VERSAO = QStringLiteral("4.00");
    QString NFE_TIPO_CONTRIBUINTE_CLI;     // "N": the invoice's marked IE situation goes to the NF-e
    bool excluirIcmsBasePisCofins = false; // NFE_EXCLUIR_VLRICMS_PISCOFINS
    bool zerarPisCofinsCst05 = false;      // NFE_ZERAR_PIS_COFINS_05
    bool subtrairFcpInterno = false;       // NFE_SUBTRAIR_FCP_INTERNO ("Não subtrair FCP interno do FCP ST")
    bool somarFreteIpi = false;            // SOMAR_FRETE_IPI
    bool baseFrete = false, baseSeguro = false, baseOutrasDesp = false, baseIpi = false;
    Currency PERC_IRRF, LIMITE_IRRF;
    int CTA_VENDA_SERV = 0;
    int CASAS_DEC_PRECO = 2;
};

// Everything a run needs from the database, read before it starts.
struct TContextoImpostos
{
    std::optional<TNaturezaImpostos> natureza;
    std::map<QString, TTaxaUF> taxas;                 // by ID_CTI
    std::map<int, TProdutoImpostos> produtos;         // by ID_IDENTIFICADOR
    std::map<int, TProdutoImpostos> estoques;         // by ID_ESTOQUE (type, FCP and sharing codes)
    std::map<int, TIndicadorImpostos> indicadores;    // by ID_TRIBUTACAO
    std::map<int, TCombustivelImpostos> combustiveis; // by ID_IDENTIFICADOR
    std::set<QString> cfopsExistentes; // candidates of the CFOP correction found in TB_CFOP_SIS
    std::set<QString> cfopsDevolucao;  // CFOPs with DEV_RET "S" among those asked
    std::map<QString, Currency> aliquotasInterestaduais; // origin digit -> SP_RETORNA_ALIQ_INTER
    TEmitenteImpostos emitente;
    TParteImpostos cliente;
    TParteImpostos transportadora;
    TParametrosImpostos parametros;

    const TTaxaUF *taxa(const QString &idCti) const
    {
        const auto it = taxas.find(idCti.trimmed());
        return it == taxas.end() ? nullptr : &it->second;
    }
};

struct TAvisoImpostos
{
    QString texto;
    platform::MessageKind tipo = platform::MessageKind::Information;
};

// Sums shown beside the header or needed by the save.
struct TSomasImpostos
{
    Currency icmsDesonerado, monofasicoRetido, monofasicoRetidoAnterior, icmsDiferido;
    Currency fcp, pis, cofins, fcpUfDest, icmsUfDest, icmsUfRemet;
};

struct TResultadoImpostos
{
    std::vector<TLinhaImpostos> linhas;
    TCabecalhoImpostos cabecalho;
    TEstadoImpostos estado;
    TSomasImpostos somas;
    std::vector<TAvisoImpostos> avisos;
    bool focoNatureza = false;           // the CFOP warning sends the focus to EditNatOperacao
    bool editaImpostosCabecalho = false; // the manual recomputation opens the five header tax edits
};

// The tax indicator's values over a product's (MVA, CST_IPI, PIS, COFINS, IPI and the two rate codes).
void AplicaIndicadorTributacao(const TIndicadorImpostos &indicador, TProdutoImpostos &produto);

// Names of the 27 states and "EX": the only texts a rate column is named after.
bool SiglaUFConhecida(const QString &sigla);
const QStringList &SiglasUF();

} // namespace tavil::backoffice::sale
