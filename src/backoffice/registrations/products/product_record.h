#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The product record of the back office without widgets: the master row (TB_ESTOQUE) with its satellites,
// its goods identifiers (TB_EST_PRODUTO, one per grid combination) or its single service identifier
// (TB_EST_SERVICO), each child row carrying its row state, the defaults of a new product and the load of a
// stored one. The product form edits one TCadastroProduto; the checks and the writer work on it.
namespace tavil::backoffice {

using platform::Currency;

// Row state of the child rows edited in memory before one save.
enum class EstadoLinha : char {
    Carregada = 'X', // loaded and unchanged
    Incluida = 'I',  // added on the form
    Alterada = 'U',  // changed after loading
    Excluida = 'D'   // removed on the form (kept until the save deletes it)
};

// Item type 9 is a service; every other type is goods.
inline constexpr int kTipoItemServico = 9;

// Grid/serial mode of a product (GRADE_SERIE).
inline constexpr char kGradeSerial = 'S';
inline constexpr char kGradeCorTamanho = 'G';
inline constexpr char kGradeNenhuma = 'N';

// One batch of an identifier (TB_LOTE).
struct TLoteProduto
{
    int idLote = 0; // a temporary number for a row added on the form
    QString numLote;
    QDate dtFabricacao, dtValidade;
    Currency qtdAtual;
    EstadoLinha estado = EstadoLinha::Incluida;
    Currency qtdReservada; // read only: reserved by the documents that hold the batch
};

// One serial number of an identifier (TB_EST_SERIAL): "A" active, "I" inactive, "N" not movable, any
// other status sold.
struct TSerialProduto
{
    int idSerial = 0; // a temporary number for a row added on the form
    QString numSerial;
    QString status = QStringLiteral("A");
    QString nfCompra; // the purchase invoice that brought it (empty: none)
    EstadoLinha estado = EstadoLinha::Incluida;
    QString nfVenda, coo; // the sale invoice (its key when it has no number) and the coupon that sold it
    QString idCompProd;   // the composition production that used it
};

// "ATIVO", "INATIVO", "NÃO MOVIMENTA" or "VENDIDO" for a serial status.
QString DescricaoStatusSerial(const QString &status);

// One similar product of an identifier (TB_EST_SIMILAR).
struct TSimilarProduto
{
    int idSimilar = 0;
    int idIdentificadorSimilar = 0;
    QString descricao; // of the similar item (read through V_ESTOQUE_SIMILARES)
    EstadoLinha estado = EstadoLinha::Incluida;
};

// A photo added to an identifier that has not been stored yet: it stays with the record until the save
// attaches it to the identifier it was added on.
struct TFotoPendente
{
    QByteArray foto;
    bool principal = false;
};

// One package of an identifier (TB_EST_FATOR_KIT with its kit TB_EST_KIT and kit item TB_EST_KIT_ITEM): a bar
// code or reference that stands for `qtdItemEstKit` units at its own unit price. A package added on the form
// has a temporary negative `id` and no kit keys until the save takes them from the generators.
struct TEmbalagem
{
    int id = 0, idEstKit = 0, idEstKitItem = 0;
    QString codBarras, referencia, descricaoKit, uniMedida;
    Currency qtdItemEstKit, vlrItemEstKit;
    EstadoLinha estado = EstadoLinha::Incluida;
};

// The fuel data of an identifier with an ANP code (TB_EST_PRODUTO_COMBUSTIVEL).
struct TDadosCombustivel
{
    QString descricaoAnp;
    Currency porGlp, porGnn, porGni, vlrPartida, qtdTributavel, adrem, adremRet, perRedAdrem, qtdTribRet,
        pdif, qtdTributadaBcIcms, perBiodiesel;
    QString unidadeTributavel = QStringLiteral("KG");
    QString motivoReducao; // "1", "9" or empty
    bool aliquotaFixa = false;
};

// One goods identifier (a row of TB_EST_PRODUTO) as the form holds it.
struct TItemProduto
{
    int idIdentificador = 0; // 0 until the save gives it one
    EstadoLinha estado = EstadoLinha::Incluida;
    QString descCmpl, codBarra, referencia;
    Currency qtdAtual, qtdMinima, qtdReservada, prcMedio, peso, pesoLiquido;
    QDate ultCompra;
    int idNivel1 = 0, idNivel2 = 0; // grid levels (0: none)
    QString descNivel1, descNivel2;
    QString status = QStringLiteral("A"); // the grid item's own status
    QString cst, csosn, cstCfe, csosnCfe, cstIpi;
    // The goods' origin (0 to 8), in either regime; a product stored before it had its own field reads the
    // first digit of its CST.
    QString origem;
    // The origin chosen, else the first digit of the CST.
    QString origemDaMercadoria() const
    {
        return origem.trimmed().isEmpty() ? cst.trimmed().left(1) : origem.trimmed();
    }
    Currency ipi; // a percentage, or the amount per unit when the product's IPI mode is by value
    QString cenq, cf, codNcm, codCest, extipi;
    Currency mva, icmsEfetivo;
    QString iat = QStringLiteral("A"), ippt = QStringLiteral("T"), indEscala, cnpjFabricante;
    QString codBenef, codBenefCfe, anp, fci;
    int idTributacao = 0;
    QString controlaLoteVenda = QStringLiteral("N"), baixaLotePdv = QStringLiteral("A"),
            baixaLoteNfv = QStringLiteral("A"), controlaLocais = QStringLiteral("N");
    QString statusImendes, consultarImendes, refeicaoImendes, codigoImendes;
    QDate dataImendes;
    Currency quantidadeRef;
    QString unidadeMedidaRef;
    // The current promotional price of the identifier (TB_ESTOQUE_PRECOS; 0: none).
    Currency prcPromocional;

    // Values when loaded (stored rows), for the checks and the writer.
    Currency qtdAtualCarregada, prcMedioCarregado;
    QString codBarraCarregado, statusImendesCarregado;

    // Set by the checks when the row's register key was valid, so the save writes it again.
    bool evidencia = false;

    std::vector<TLoteProduto> lotes;
    std::vector<TSerialProduto> seriais;
    std::vector<TSimilarProduto> similares;
    std::vector<TFotoPendente> fotosPendentes;
    std::vector<TEmbalagem> embalagens; // also those marked removed
    // The fuel data as edited; `combustivelGravado` when the identifier has a stored row.
    std::optional<TDadosCombustivel> combustivel;
    bool combustivelGravado = false;
};

// The single service identifier of a service product (TB_EST_SERVICO).
struct TServicoProduto
{
    int idIdentificador = 0;
    QString codLst, codNbs, cnae, cst, referencia;
    bool evidencia = false;
};

// The promotion schedule shown by the form for the current identifier.
struct TPromocaoProduto
{
    bool periodo = false;    // "Período"
    bool diasSemana = false; // "Dias da Semana"
    QDate inicio, fim;
    struct Dia
    {
        bool marcado = false;
        QString inicio = QStringLiteral("00:00"), fim = QStringLiteral("23:59");
    };
    // Sunday to Saturday ("DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB").
    std::array<Dia, 7> dias;
};

// The weekday codes and the captions of their boxes, Sunday first.
const std::array<const char *, 7> &CodigosDiasPromocao();
const std::array<QString, 7> &NomesDiasPromocao();

// The master row (TB_ESTOQUE) with the product-wide satellites.
struct TProdutoEstoque
{
    int idEstoque = 0;
    int idGrupo = 0, idSubgrupo = 0;
    QString descricao, uniMedida;
    std::optional<Currency> prcVenda;
    Currency prcCusto, margemLb, porComissao;
    int idTipoItem = -1; // -1: none chosen
    QString idCti, idCtiCfe, idCtiPart, idCtiFcp;
    Currency aliqInterna;
    QString cstPis, cstCofins;
    std::optional<Currency> pis, cofins;
    QString natReceita, cfop, cfopNf;
    int idMotivoDeso = 0;
    int codBenefCfop = 0;
    Currency irrf;
    QString gradeSerie = QStringLiteral("N");
    std::optional<Currency> prcAtacado, qtdAtacado;
    Currency margemLbAtac;
    int tpPrcAtacado = 0; // 0 "Todos", 1 "Somente Acima", 2 "Múltiplos", 3 "Apenas"
    QString observacao, infComplementar;
    QDate dtCadastro;
    QTime hrCadastro;
    QString empCadastro;
    int idCtaPla = 0;
    int controleEsp = 0;
    QString codAnvisa, medMotivoIsencao;
    Currency pmc;
    int idFavorito = 0, idCategoria = 0;
    QString status = QStringLiteral("A");
    int ultFornec = 0;
    QString nomeUltFornec;
    QDate ultVenda;
    QString adicional1, adicional2;
    Currency prcDolar;
    int idFornecedorPreferencial = 0; // 0: none
};

// Everything the product form edits, as one value.
struct TCadastroProduto
{
    TProdutoEstoque estoque;
    // The master row as loaded; empty for a new product.
    std::optional<TProdutoEstoque> carregado;
    std::vector<TItemProduto> itens; // goods rows, also those marked removed
    TServicoProduto servico;
    int itemAtual = 0; // index in `itens` of the row the tabs show
    TPromocaoProduto promocao;
    bool ipiPorValor = false; // IPI mode "Valor (R$)"

    bool novo() const { return !carregado.has_value(); }
    bool servicoSelecionado() const { return estoque.idTipoItem == kTipoItemServico; }
    bool grade() const { return estoque.gradeSerie == QLatin1String("G"); }
    bool serial() const { return estoque.gradeSerie == QLatin1String("S"); }
    TItemProduto &atual() { return itens.at(size_t(itemAtual)); }
    const TItemProduto &atual() const { return itens.at(size_t(itemAtual)); }
    // The rows not marked removed, in order.
    std::vector<const TItemProduto *> itensVisiveis() const;
};

// What a new product copies from earlier work: the last product saved since the program started.
struct TUltimoProdutoGravado
{
    int idTipoItem = -1;
    QString cfopNf;
    QString cenq;
};
// The program-wide memory of the last product saved (kept for as long as the program runs).
TUltimoProdutoGravado &UltimoProdutoGravado();

// The settings the product form works with, read from the parameters: price and quantity decimals
// (CASAS_DEC_PRECO, CASAS_DEC_QTDE), the Simples Nacional regime (EMITENTE_CRT "1") and whether price changes
// go to the other companies (MULTI_EMPRESA_ATIVO and MULTI_EMPRESA_ESTOQUE both "S"), the use of the
// tax-rule service (IMENDES "S") and its IMENDES_TAXAS_IGUAIS.
struct TParametrosProduto
{
    int casasDecimaisPreco = 2;
    int casasDecimaisQtde = 4;
    bool simplesNacional = false;
    bool multiEmpresaEstoque = false;
    bool consultaTributaria = false;
    bool taxasIguais = false;
    // "*Custo:" of a service (used by the rental module) is shown.
    bool exibeCustoServico = false;
};
TParametrosProduto LeParametrosProduto(platform::db::Connection &conexao);

// The minimum sale price, one unit of the last price decimal (0,01 with two decimals ... 0,0001 with four);
// outside 1..4 decimals the two-decimal minimum.
Currency PrecoMinimoVenda(int casasDecimaisPreco);

// A new product with the defaults: server date and time, the issuer's CNPJ, unit "UN" when registered,
// active, price of one unit of the last price decimal, CFOP "5102", the taxes of the reference product
// (the newest active product) and the item type, invoice CFOP and CENQ of the last product saved; one
// goods row with identifier 0. `simplesNacional` chooses which tax codes are copied.
TCadastroProduto NovoProduto(platform::db::Connection &conexao, int casasDecimaisPreco, bool simplesNacional,
                             bool usaServicoTributario = false);

// Loads a stored product with all its rows (each child row "X"); nothing when it does not exist.
std::optional<TCadastroProduto> CarregaProduto(platform::db::Connection &conexao, int idEstoque);

// A copy of the record as a new product ("Clonar"), registered at `cadastro` (the server's date and time):
// keys cleared, every row added on the form; the cost, the last supplier and sale, and of each goods row
// the quantity, bar code, reference, last purchase, average price and own locations are left behind, with
// the batches, serials, similar products and packages. A service keeps its data with a new identifier.
TCadastroProduto ClonaProduto(const TCadastroProduto &origem, const QDateTime &cadastro);

} // namespace tavil::backoffice
