/*
 * Brings the lines of a purchase invoice into the sale invoice, either as a return to the supplier
 * or as items imported into a sale. CarregaDevolucaoAutomatica takes each line at its full
 * quantity, while BuscaDadosNFC takes the lines and quantities it is given, with their lots and
 * serials. Both read the purchase line, have it apportioned and appended by
 * AdicionaLinhaDevolucao, which also adds to the header's sums, and finish by writing a reference
 * to the purchase, which posts the header. PermiteDevolucaoCompra answers whether an automatic
 * return is allowed, but the load does not repeat that check, so it belongs before it. The SQL
 * here only reads; results go to the datasets of TDadosNFVenda.
 */
#include "devolucao_automatica.h"

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "devolucao_compra.h"
#include "pesquisa_devolucao.h"
#include "platform/db/query.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/messages/messages.h"

#include <QStringList>

#include <optional>

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

// Adds to what the field already holds, so the header must be in edit or insert state: freight of
// 5.00 and a line's 2.50 give 7.50.
void Soma(ClientDataSet &cab, const char *campo, Currency valor)
{
    const QString nome = QString::fromLatin1(campo);
    cab.fieldByName(nome).setAsCurrency(cab.fieldByName(nome).asCurrency() + valor);
}

// The purchase's number, model, payment form and supplier's CNPJ.
struct TCompra
{
    QString numero, modelo, cnpjFornecedor, nomeFornecedor;
    QVariant formaPagto;
    // 0 stands for a purchase without a buyer.
    int comprador = 0;
};

// Empty only when the purchase itself does not exist. A missing supplier still gives a result,
// with blank CNPJ and name, because of the left join.
std::optional<TCompra> LeCompra(platform::db::Connection &conexao, int idNFCompra)
{
    Query q(conexao,
            QStringLiteral("select C.NF_NUMERO, C.NF_MODELO, C.ID_FMAPGTO, C.ID_COMPRADOR, F.CNPJ, F.NOME "
                           "from TB_NFCOMPRA C "
                           "left join TB_FORNECEDOR F on F.ID_FORNEC = C.ID_FORNEC "
                           "where C.ID_NFCOMPRA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    if (q.eof())
        return std::nullopt;
    // The values are positional and must stay in the order in which TCompra declares its fields.
    return TCompra{q.field(QStringLiteral("NF_NUMERO")).asString(),
                   q.field(QStringLiteral("NF_MODELO")).asString(),
                   q.field(QStringLiteral("CNPJ")).asString().trimmed(),
                   q.field(QStringLiteral("NOME")).asString().trimmed(),
                   q.field(QStringLiteral("ID_FMAPGTO")).asVariant(),
                   q.field(QStringLiteral("ID_COMPRADOR")).isNull()
                       ? 0
                       : int(q.field(QStringLiteral("ID_COMPRADOR")).asInteger())};
}

// True when the employee is one of the salespeople the invoice's salesperson list offers.
bool EhVendedor(platform::db::Connection &conexao, int idFuncionario)
{
    Query q(conexao, QStringLiteral("select 1 from V_FUNC_VENDEDOR where ID_FUNCIONARIO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idFuncionario);
    q.open();
    // Only the existence of a row matters; no column of the view is used.
    return !q.eof();
}

// How a purchase line is marked on the invoice.
struct TLinhaOrigemNFC
{
    QString CFOP;
    QVariant formaPagto;
    // The defaults describe a whole automatic return, which sets just the CFOP and the payment
    // form. BuscaDadosNFC sets the other marks itself.
    bool integral = true;
    bool devolucao = true;       // ID_ITEM_DEVOLUCAO
    bool importacao = true;      // ID_ITEM_NFC
    bool taxasDoProduto = false; // PIS and COFINS at the product's rates (items imported into a sale)
    QString csosn;               // the nature's default CSOSN, in place of the product's when not empty
};

// The purchase line as returned: the nature's default CSOSN, when it has one, in place of the product's (it
// also decides whether the line's ST was charged before).
TOrigemDevolucao ComCsosnDaNatureza(TOrigemDevolucao origem, const QString &csosnNatureza)
{
    // The origin is received by value, so the caller's copy keeps the product's CSOSN.
    if (!csosnNatureza.isEmpty())
        origem.CSOSN = csosnNatureza;
    return origem;
}

// One purchase line as a line of the invoice for the quantity `quantidade` (its prices and taxes
// apportioned), the header's sums grown by it. `unitario` replaces the purchase's unit price when given; the
// nature's default CSOSN, when it has one, the product's.
void AdicionaLinhaDevolucao(sale::TDadosNFVenda &dados, const TOrigemDevolucao &compra, Currency quantidade,
                            const TLinhaOrigemNFC &marca, bool emitenteSimples,
                            std::optional<Currency> unitario = std::nullopt)
{
    // Must come before RateiaDevolucao, so that the amounts are apportioned with the CSOSN the
    // line will carry. An empty `marca.csosn` changes nothing.
    const TOrigemDevolucao origem = ComCsosnDaNatureza(compra, marca.csosn);
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    TRateioDevolucao v = RateiaDevolucao(origem, quantidade);
    // A given price rebuilds only the line's total, keeping the apportioned discount and taxes: 3
    // units at 10.00 less 1.50 give 28.50, rounded to two places.
    if (unitario) {
        v.VLR_UNIT = *unitario;
        v.VLR_TOTAL = (v.QTD_ITEM * v.VLR_UNIT - v.VLR_DESC).rounded(2);
    }
    // Opens the item row that `define` and `valor` write into; it stays open until the post
    // further down.
    dados.NovaLinha();
    auto define = [&](const char *campo, const QVariant &valor) {
        itens.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    };
    auto valor = [&](const char *campo, Currency c) {
        itens.fieldByName(QString::fromLatin1(campo)).setAsCurrency(c);
    };
    define("ID_IDENTIFICADOR", origem.ID_IDENTIFICADOR);
    // Without a stock id in the origin, the column keeps whatever the new line already has.
    if (origem.ID_ESTOQUE > 0)
        define("ID_ESTOQUE", origem.ID_ESTOQUE);
    define("DESCRICAO", origem.DESCRICAO);
    // the product's codes and prices go out with the line
    for (const auto &[campo, texto] :
         {std::pair{"REFERENCIA", &origem.REFERENCIA}, std::pair{"NCM", &origem.NCM},
          std::pair{"CST_PIS", &origem.CST_PIS}, std::pair{"CST_COFINS", &origem.CST_COFINS},
          std::pair{"CST_IPI", &origem.CST_IPI}, std::pair{"UNI_MEDIDA", &origem.UNI_MEDIDA},
          std::pair{"CONTROLA_LOCAIS", &origem.CONTROLA_LOCAIS}, std::pair{"COD_BENEF", &origem.COD_BENEF},
          std::pair{"COD_BENEF_CFE", &origem.COD_BENEF_CFE}, std::pair{"CENQ", &origem.CENQ},
          std::pair{"CF", &origem.CF}, std::pair{"COD_ENQ", &origem.COD_ENQ},
          std::pair{"COD_BASE", &origem.COD_BASE}})
        if (!texto->isEmpty())
            define(campo, *texto);
    // From here on the columns are written even when the origin's value is empty, unlike the text
    // codes above, which are skipped so as not to overwrite the new line with blanks.
    define("COD_BENEF_CFOP", origem.COD_BENEF_CFOP);
    valor("PRC_CUSTO", origem.PRC_CUSTO);
    valor("PRC_LISTA", origem.PRC_LISTA);
    valor("VLR_MEDIO", origem.PRC_MEDIO);
    define("INCLUIR_FATURA", QStringLiteral("S"));
    define("CST", origem.CST);
    define("CSOSN", origem.CSOSN);
    define("CFOP", marca.CFOP);
    define("INFORMA_ST", QStringLiteral("N"));
    valor("QTD_ITEM", v.QTD_ITEM);
    valor("VLR_UNIT", v.VLR_UNIT);
    valor("VLR_DESC", v.VLR_DESC);
    valor("VLR_TOTAL", v.VLR_TOTAL);
    valor("VLR_TOTPROD", v.VLR_TOTAL);
    valor("VLR_BC_ICMS", v.VLR_BC_ICMS);
    valor("VLR_ICMS", v.VLR_ICMS);
    valor("POR_ICMS", origem.POR_ICMS);
    valor("VLR_IPI", v.VLR_IPI);
    valor("POR_IPI", origem.POR_IPI);
    valor("POR_BC_ICMS", origem.POR_BC_ICMS);
    valor("POR_BC_ICMS_ST", origem.POR_BC_ICMS_ST);
    valor("ALIQ_ST_ORIG", origem.ALIQ_ST_ORIG);
    valor("ALIQ_ST_DEST", origem.ALIQ_ST_DEST);
    valor("MVA", origem.MVA);
    valor("VLR_BC_ICMS_ST", v.VLR_BC_ICMS_ST);
    valor("VLR_ICMS_ST", v.VLR_ICMS_ST);
    valor("VLR_ICMS_ST_DG", v.VLR_ICMS_ST_DG);
    valor("VLR_BC_ICMS_ST_DG", v.VLR_BC_ICMS_ST_DG);
    valor("VLR_FRETE", v.VLR_FRETE);
    valor("VLR_SEGURO", v.VLR_SEGURO);
    valor("VLR_DESPESA", v.VLR_DESPESA);
    valor("VLR_BC_PIS", Currency());
    valor("VLR_BC_COFINS", Currency());
    // PIS and COFINS as the purchase line had them (a line imported into a sale at the product's rates);
    // the taxes' computation then takes the bases again
    valor("POR_BC_PIS", origem.POR_BC_PIS);
    valor("POR_BC_COFINS", origem.POR_BC_COFINS);
    // Only the rates depend on the mark; VLR_PIS and VLR_COFINS below come from the apportioning
    // in both cases.
    valor("POR_PIS", marca.taxasDoProduto ? origem.PIS_PRODUTO : origem.POR_PIS);
    valor("POR_COFINS", marca.taxasDoProduto ? origem.COFINS_PRODUTO : origem.POR_COFINS);
    valor("VLR_PIS", v.VLR_PIS);
    valor("VLR_COFINS", v.VLR_COFINS);
    valor("VLR_ISS", v.VLR_ISS);
    // For an issuer in the Simples Nacional neither the relief value nor its reason is written.
    if (!emitenteSimples) {
        valor("VLR_ICM_DESO", v.VLR_ICM_DESO);
        if (origem.ID_MOTIVO_DESO > 0)
            define("ID_MOTIVO_DESO", origem.ID_MOTIVO_DESO);
    }
    // An automatic return sets both ids, whereas BuscaDadosNFC sets exactly one of them: the
    // return id or the import id.
    if (marca.devolucao)
        define("ID_ITEM_DEVOLUCAO", origem.ID_NFCITEM);
    if (marca.importacao)
        define("ID_ITEM_NFC", origem.ID_NFCITEM);
    // BuscaDadosNFC looks for this id to refuse loading the same purchase twice, so each line
    // taken from a purchase needs it.
    define("DEV_ID_NFCOMPRA", origem.ID_NFCOMPRA);
    define("DEV_INTEGRAL", marca.integral ? QStringLiteral("S") : QStringLiteral("N"));
    define("DEV_FORMA_PAGTO", marca.formaPagto);
    itens.post();

    // A header already in edit or insert state is used as it is. It is left open here on purpose
    // of the next lines' sums and is posted by AcrescentaReferencia at the end of both loads.
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    Soma(cab, "VLR_FRETE", v.VLR_FRETE);
    Soma(cab, "VLR_SEGURO", v.VLR_SEGURO);
    Soma(cab, "VLR_DESP", v.VLR_DESPESA);
    Soma(cab, "VLR_DESC", v.VLR_DESC);
    // The products' sum grows by the line's total after discount, the same amount stored in the
    // line's VLR_TOTPROD.
    Soma(cab, "VLR_TOTPROD", v.VLR_TOTAL);
}

// What a line of a whole return carries beyond the shared return line: the relief's reason (an issuer outside
// the Simples Nacional) and the remarks of the purchase line, one a line.
void CompletaLinhaDevolucaoAutomatica(platform::db::Connection &conexao, ClientDataSet &itens,
                                      const TOrigemDevolucao &origem, bool emitenteSimples)
{
    // Works on the item dataset's current row, so it has to run right after
    // AdicionaLinhaDevolucao, before anything moves the cursor.
    Query motivo(conexao, QStringLiteral("select ID_MOTIVO_DESO from TB_NFC_ITEM where ID_NFCITEM = :ID"));
    motivo.param(QStringLiteral("ID")).setInteger(origem.ID_NFCITEM);
    motivo.open();
    Query obs(conexao,
              QStringLiteral("select NVO.OBSERVACAO from TB_NFC_ITEM_OBSERV NVO where NVO.ID_NFCITEM = :ID"));
    obs.param(QStringLiteral("ID")).setInteger(origem.ID_NFCITEM);
    QStringList observacoes;
    for (obs.open(); !obs.eof(); obs.next())
        observacoes << obs.field(0).asString();
    itens.edit();
    // A reason found on the purchase line replaces the one the shared line may have written; a
    // null one leaves it.
    if (!emitenteSimples && !motivo.eof() && !motivo.field(0).isNull())
        itens.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).setAsInteger(motivo.field(0).asInteger());
    // Without remarks the field is not touched; two remarks become two lines of text.
    if (!observacoes.isEmpty())
        itens.fieldByName(QStringLiteral("OBSERVACAO")).setAsString(observacoes.join(QLatin1Char('\n')));
    itens.post();
}

// The reference to the purchase in the additional information, once.
void AcrescentaReferencia(ClientDataSet &cab, const QString &referencia)
{
    if (cab.state() == platform::dataset::DataSetState::Browse)
        cab.edit();
    // Empty information becomes just the reference; otherwise it follows after a carriage return.
    // Text that already contains it is left unchanged.
    const QString info = cab.fieldByName(QStringLiteral("INF_COMP_EDIT")).asString();
    if (!info.contains(referencia))
        cab.fieldByName(QStringLiteral("INF_COMP_EDIT"))
            .setAsString(info.isEmpty() ? referencia : info + QStringLiteral("\r") + referencia);
    // Posts even when nothing was added, which also closes the header edit opened while the lines
    // were summed.
    cab.post();
}

QString ReferenciaDevolucao(const QString &modelo, const QString &nfNumero)
{
    // Model "65" with number 120 gives "NF referente a devolução da NFC-e 120"; models other than
    // 65 and 59 get the general purchase text.
    if (modelo == QLatin1String("65"))
        return QStringLiteral("NF referente a devolução da NFC-e ") + nfNumero;
    if (modelo == QLatin1String("59"))
        return QStringLiteral("NF referente a devolução do SAT ") + nfNumero;
    return QStringLiteral("NF referente a devolução da NF de Compra ") + nfNumero;
}

} // namespace

TDevolucaoAutomatica NaturezaDevolucaoAutomatica(platform::db::Connection &conexao,
                                                 const QString &naturezaDevolucao)
{
    TDevolucaoAutomatica r;
    bool numero = false;
    const int idNatureza = naturezaDevolucao.trimmed().toInt(&numero);
    // Text that is not a number, zero and negative ids answer an empty result without querying.
    if (!numero || idNatureza <= 0)
        return r;
    // The nature must be active and its CFOP must start with a digit from 5 to 9: 5202 qualifies,
    // 1202 does not. When none is found, the result stays empty, as with an invalid id.
    Query nat(conexao, QStringLiteral("select ID_NATOPE, DESCRICAO, CFOP, CSOSN_PADRAO from TB_NAT_OPERACAO "
                                      "where ID_NATOPE = :ID and STATUS = 'A' "
                                      "and substring(CFOP from 1 for 1) between '5' and '9'"));
    nat.param(QStringLiteral("ID")).setInteger(idNatureza);
    nat.open();
    if (!nat.eof()) {
        r.ID_NATOPE = nat.field(QStringLiteral("ID_NATOPE")).asInteger();
        r.DescricaoNatureza = nat.field(QStringLiteral("DESCRICAO")).asString();
        r.CFOP = nat.field(QStringLiteral("CFOP")).asString();
        r.CSOSN_PADRAO = nat.field(QStringLiteral("CSOSN_PADRAO")).asString().trimmed();
    }
    return r;
}

TClienteFornecedor ClienteDoFornecedor(platform::db::Connection &conexao, int idNFCompra)
{
    TClienteFornecedor r;
    Query compra(conexao, QStringLiteral("select C.ID_FORNEC, F.CNPJ from TB_NFCOMPRA C "
                                         "left join TB_FORNECEDOR F on F.ID_FORNEC = C.ID_FORNEC "
                                         "where C.ID_NFCOMPRA = :ID"));
    compra.param(QStringLiteral("ID")).setInteger(idNFCompra);
    compra.open();
    if (compra.eof())
        return r;
    // Filled before the document is checked, so the caller still learns the supplier when no
    // customer can be looked up.
    r.idFornecedor = compra.field(QStringLiteral("ID_FORNEC")).asInteger();
    const QString documento = compra.field(QStringLiteral("CNPJ")).asString().trimmed();
    // An empty document would match customers stored with an empty CNPJ or CPF.
    if (documento.isEmpty())
        return r;
    Query clientes(conexao, QStringLiteral("select ID_CLIENTE from V_CLIENTES where STATUS = 'A' "
                                           "and (CNPJ = :DOC or CPF = :DOC) order by ID_CLIENTE"));
    clientes.param(QStringLiteral("DOC")).setString(documento);
    // Keeps the first customer, the lowest id, but goes on counting, so the caller can see that
    // the choice is ambiguous: customers 14 and 30 give idCliente 14 and quantos 2.
    for (clientes.open(); !clientes.eof(); clientes.next()) {
        if (r.quantos++ == 0)
            r.idCliente = clientes.field(QStringLiteral("ID_CLIENTE")).asInteger();
    }
    return r;
}

// Tells a missing configuration (`erro`) from a purchase that cannot be returned automatically
// (`mensagem`). `permitida` is set only after both queries pass; an id of zero or less returns
// with neither text.
TPermissaoDevolucaoCompra PermiteDevolucaoCompra(platform::db::Connection &conexao, int idNFCompra,
                                                 const QString &naturezaDevolucao)
{
    TPermissaoDevolucaoCompra r;
    if (idNFCompra <= 0)
        return r;
    // Only checks that something is configured; whether it names a usable nature is decided by
    // NaturezaDevolucaoAutomatica.
    if (naturezaDevolucao.trimmed().isEmpty()) {
        r.erro =
            QStringLiteral("Acesse Configurações / Parâmetros / Nota Fiscal / botão Devolução Automática e "
                           "efetue a configuração solicitada.");
        return r;
    }
    // A single returned line is enough to refuse the automatic return, since it takes the purchase
    // in full.
    Query devolvida(conexao, QStringLiteral("select first 1 I.ID_NFCOMPRA from TB_NFV_ITEM_DEVOLUCAO D "
                                            "join TB_NFC_ITEM I on I.ID_NFCITEM = D.ID_ITEM "
                                            "where I.ID_NFCOMPRA = :ID"));
    devolvida.param(QStringLiteral("ID")).setInteger(idNFCompra);
    devolvida.open();
    if (!devolvida.eof()) {
        r.mensagem =
            QStringLiteral("A devolução automática só pode ser efetuada quando nenhum item da nota foi "
                           "devolvido. Encontrada devolução para esta nota.");
        return r;
    }
    // every line of the purchase is looked at, not only the first
    Query controle(
        conexao,
        QStringLiteral("select "
                       "(select count(*) from TB_NFC_ITEM I join TB_LOTE L "
                       "on L.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                       "where I.ID_NFCOMPRA = :ID and coalesce(trim(L.NUM_LOTE), '') <> '') as LOTES, "
                       "(select count(*) from TB_NFC_ITEM I join TB_EST_SERIAL S "
                       "on S.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                       "where I.ID_NFCOMPRA = :ID and coalesce(trim(S.NUM_SERIAL), '') <> '') as SERIAIS "
                       "from RDB$DATABASE"));
    // The counts look at lots and serials registered for the products on the purchase, not only at
    // those this purchase brought in. Blank numbers are ignored. RDB$DATABASE has a single row, so
    // the query yields one row and needs no end test.
    controle.param(QStringLiteral("ID")).setInteger(idNFCompra);
    controle.open();
    const auto manual = [](const char *controle) {
        return QStringLiteral("A nota possui itens controlados por %1. Não é possível efetuar a devolução "
                              "automática. Por favor, faça o lançamento manual da nota de devolução.")
            .arg(QLatin1String(controle));
    };
    // When the purchase has both kinds, the message speaks of lots only.
    if (controle.field(QStringLiteral("LOTES")).asInteger() > 0)
        r.mensagem = manual("lote");
    else if (controle.field(QStringLiteral("SERIAIS")).asInteger() > 0)
        r.mensagem = manual("serial");
    else
        r.permitida = true;
    return r;
}

// Answers the nature found, the number of lines added and the reference written. The caller's
// datasets are changed directly, so lines already on the invoice stay and the new ones join them.
TDevolucaoAutomatica CarregaDevolucaoAutomatica(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                                int idNFCompra, const QString &naturezaDevolucao,
                                                bool emitenteSimples)
{
    if (idNFCompra <= 0)
        return {};
    // The load goes on even when no nature is found; its CFOP and CSOSN are then empty.
    TDevolucaoAutomatica r = NaturezaDevolucaoAutomatica(conexao, naturezaDevolucao);

    const std::optional<TCompra> compra = LeCompra(conexao, idNFCompra);
    // Without the purchase the answer still carries the nature, but no line or reference is
    // written.
    if (!compra)
        return r;
    const QString nfNumero = compra->numero;
    const QString modelo = compra->modelo;
    const QVariant formaPagto = compra->formaPagto;

    Query linhas(
        conexao,
        QStringLiteral("select ID_NFCITEM from V_NFC_ITEM where ID_NFCOMPRA = :ID order by ID_NFCITEM"));
    linhas.param(QStringLiteral("ID")).setInteger(idNFCompra);
    for (linhas.open(); !linhas.eof(); linhas.next()) {
        const auto origem =
            LeOrigemDevolucao(conexao, linhas.field(QStringLiteral("ID_NFCITEM")).asInteger());
        // A line whose origin cannot be read is skipped and not counted in `linhas`.
        if (!origem)
            continue;
        TLinhaOrigemNFC marca;
        // A CFOP already on the invoice wins over the one of the configured nature.
        marca.CFOP = dados.estado.EditCFOP.isEmpty() ? r.CFOP : dados.estado.EditCFOP;
        marca.formaPagto = formaPagto;
        // Substituted here because the same line also goes to CompletaLinhaDevolucaoAutomatica;
        // `marca.csosn` stays empty, so AdicionaLinhaDevolucao does not change it again.
        const TOrigemDevolucao linha = ComCsosnDaNatureza(*origem, r.CSOSN_PADRAO);
        // The whole purchased quantity is passed, in keeping with the default `integral` mark.
        AdicionaLinhaDevolucao(dados, linha, linha.QTD_ITEM, marca, emitenteSimples);
        CompletaLinhaDevolucaoAutomatica(conexao, dados.cdsNFV_Item, linha, emitenteSimples);
        ++r.linhas;
    }

    // Written even when no line was added.
    r.referencia = ReferenciaDevolucao(modelo, nfNumero);
    AcrescentaReferencia(dados.CDSNFVENDA, r.referencia);
    return r;
}

// `opcoes.importacao` separates two uses: a return keeps the purchase's prices and rates and
// reports the supplier, while an import takes sale prices and the product's rates. CFOP rules can
// override the price in both.
TResultadoBuscaNFC BuscaDadosNFC(platform::db::Connection &conexao, sale::TDadosNFVenda &dados,
                                 int idNFCompra, const std::vector<TLinhaDevolucao> &linhas,
                                 const TOpcoesBuscaNFC &opcoes)
{
    TResultadoBuscaNFC r;
    ClientDataSet &itens = dados.cdsNFV_Item;
    ClientDataSet &cab = dados.CDSNFVENDA;
    // Read once, because it decides three things: the CFOP of the lines, the price on a transfer
    // and the wording of the reference.
    const QString cfop = dados.estado.EditCFOP;
    const bool remessaRetorno = shared::CFOPSaidaRemessaRetorno(cfop);
    const std::optional<TCompra> compra = LeCompra(conexao, idNFCompra);
    if (!compra)
        return r;
    const QString nfNumero = compra->numero;
    const QString modelo = compra->modelo;
    if (!opcoes.importacao) {
        r.cnpjFornecedor = compra->cnpjFornecedor;
        r.nomeFornecedor = compra->nomeFornecedor;
    }
    // the purchase's buyer becomes the invoice's salesperson
    if (compra->comprador > 0 && EhVendedor(conexao, compra->comprador)) {
        // A buyer outside the salespeople's view leaves the invoice's salesperson unchanged.
        if (cab.state() == platform::dataset::DataSetState::Browse)
            cab.edit();
        cab.fieldByName(QStringLiteral("ID_VENDEDOR")).setAsInteger(compra->comprador);
        cab.post();
    }

    // A purchase is loaded once into an invoice.
    itens.checkBrowseMode();
    // The scan ends at the first line that came from this purchase. A repeated purchase skips
    // lines, lots and serials, but the reference and the steps after it still run, with `mensagem`
    // set for the caller.
    bool jaSelecionada = false;
    for (itens.first(); !itens.eof() && !jaSelecionada; itens.next())
        jaSelecionada = itens.fieldByName(QStringLiteral("DEV_ID_NFCOMPRA")).asInteger() == idNFCompra;
    if (jaSelecionada) {
        r.mensagem = opcoes.importacao ? QStringLiteral("Nota fiscal já foi selecionada para importação.")
                                       : QStringLiteral("Nota fiscal já foi selecionada para devolução.");
        shared::MostraMensagem(r.mensagem, opcoes.importacao ? platform::MessageKind::Information
                                                             : platform::MessageKind::Warning);
    } else {
        TLinhaOrigemNFC marca;
        marca.CFOP = cfop;
        marca.formaPagto = compra->formaPagto;
        marca.integral = opcoes.integral;
        // Exactly one of the two marks is true, so a line is recorded as returned or as imported,
        // not both.
        marca.devolucao = !opcoes.importacao;
        marca.importacao = opcoes.importacao;
        marca.taxasDoProduto = opcoes.importacao;
        {
            Query n(conexao,
                    QStringLiteral("select CSOSN_PADRAO from TB_NAT_OPERACAO where ID_NATOPE = :ID"));
            const auto &natureza = cab.fieldByName(QStringLiteral("ID_NATOPE"));
            // A header without a nature is queried as id 0, and when no row comes back each
            // product keeps its own CSOSN.
            n.param(QStringLiteral("ID")).setInteger(natureza.isNull() ? 0 : natureza.asInteger());
            n.open();
            if (!n.eof())
                marca.csosn = n.field(0).asString().trimmed();
        }
        ClientDataSet &lotes = dados.cdsLoteNFVenda;
        for (const TLinhaDevolucao &l : linhas) {
            // Lines with nothing available are passed over; a selection of 5, 0 and 2 adds two
            // lines at most.
            if (l.QTD_DISPONIVEL <= Currency())
                continue;
            const auto origem = LeOrigemDevolucao(conexao, l.ID_NFCITEM);
            if (!origem)
                continue;
            // Also supplies the cost and sale prices used below and tells whether sales of the
            // product need a lot.
            Query produto(
                conexao,
                QStringLiteral("select E.PRC_VENDA, E.PRC_CUSTO, P.CONTROLA_LOTE_VENDA "
                               "from V_ESTOQUE V join TB_ESTOQUE E on E.ID_ESTOQUE = V.ID_ESTOQUE "
                               "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = V.ID_IDENTIFICADOR "
                               "where V.ID_IDENTIFICADOR = :ID and V.STATUS = 'A'"));
            produto.param(QStringLiteral("ID")).setInteger(origem->ID_IDENTIFICADOR);
            produto.open();
            // Only this line is left out, after a warning; the remaining ones are still loaded.
            if (produto.eof()) {
                shared::MostraMensagem(QStringLiteral("Produto/serviço não encontrado:\r") +
                                           origem->DESCRICAO +
                                           QStringLiteral("\r\rVerifique se está com status inativo."),
                                       platform::MessageKind::Warning);
                continue;
            }
            std::optional<Currency> unitario;
            // The transfer rule is tested first, so a transfer uses the cost price even on an
            // import. With neither case `unitario` stays empty and the purchase's unit price is
            // kept.
            if (shared::CFOPSaidaTransferencia(cfop))
                unitario = produto.field(QStringLiteral("PRC_CUSTO")).asCurrency();
            else if (opcoes.importacao)
                unitario = produto.field(QStringLiteral("PRC_VENDA")).asCurrency();
            r.qtdDevolvida += l.QTD_DEVOLVIDA;
            AdicionaLinhaDevolucao(dados, *origem, l.QTD_DISPONIVEL, marca, opcoes.emitenteSimples, unitario);
            ++r.linhas;
            // The item dataset still stands on the line just posted; its number is what ties the
            // lots and serials to it.
            const int numItem = itens.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
            const Currency qtd = itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency();

            // The lots the purchase line brought in: all of them on a whole return; on a partial one a single
            // lot takes the quantity returned, several are left at 0 for the user to share out.
            Query q(
                conexao,
                QStringLiteral("select L.ID_LOTE, L.NUM_LOTE, L.DT_VALIDAD, L.QTD_ATUAL, L.ID_IDENTIFICADOR, "
                               "IL.QTD_ENTRADA from TB_NFC_ITEM_LOTE IL "
                               "join TB_LOTE L on L.ID_LOTE = IL.ID_LOTE where IL.ID_NFCITEM = :ID "
                               "order by L.DT_VALIDAD, L.QTD_ATUAL"));
            q.param(QStringLiteral("ID")).setInteger(origem->ID_NFCITEM);
            struct Lote
            {
                int id;
                QString numero;
                QDate validade;
                Currency atual, entrada;
            };
            std::vector<Lote> lidos;
            Currency soma;
            // Lots come by expiry date and then by current quantity; `soma` totals what the
            // purchase line brought in, to be compared with the quantity returned.
            for (q.open(); !q.eof(); q.next()) {
                lidos.push_back({int(q.field(0).asInteger()), q.field(1).asString(), q.field(2).asDate(),
                                 q.field(3).asCurrency(), q.field(5).asCurrency()});
                soma += lidos.back().entrada;
            }
            // Flags a product that needs a lot when sold although the purchase line recorded none.
            bool ajustar =
                lidos.empty() && produto.field(QStringLiteral("CONTROLA_LOTE_VENDA")).asString().trimmed() ==
                                     QLatin1String("S");
            // With lots of 6 and 4, returning 10 is not partial and they take 6 and 4; returning 3
            // puts 0 on both and flags the item. A single lot of 10 with 3 returned takes 3.
            const bool parcial = !opcoes.integral && soma != qtd;
            if (parcial && lidos.size() > 1)
                ajustar = true;
            for (const Lote &lote : lidos) {
                const Currency quantidade = !parcial ? lote.entrada : lidos.size() == 1 ? qtd : Currency();
                lotes.append();
                lotes.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(origem->ID_IDENTIFICADOR);
                lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(lote.id);
                lotes.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(lote.numero);
                lotes.fieldByName(QStringLiteral("DT_VALIDAD")).setValue(lote.validade);
                lotes.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
                lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(lote.atual);
                lotes.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(quantidade);
                // Receives the lot's quantity only on a whole return; otherwise it starts at 0,
                // even when `quantidade` is filled.
                lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR"))
                    .setAsCurrency(opcoes.integral ? quantidade : Currency());
                // Holds the purchase line's id at this point, while NUM_ITEM carries the link to
                // the invoice line.
                lotes.fieldByName(QStringLiteral("ID_NFVITEM")).setAsInteger(origem->ID_NFCITEM);
                lotes.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
                lotes.post();
            }
            if (ajustar)
                r.itensAjustarLote.push_back(numItem);
            // Called for each line added, with or without lots, passing on the serials chosen for
            // it.
            CopiaSeriaisItem(conexao, dados, idNFCompra, origem->ID_NFCITEM, l.seriais, numItem,
                             origem->ID_IDENTIFICADOR);
        }
    }

    // The reference to the purchase.
    if (opcoes.importacao) {
        // The import is tested first, so its text is used even when the CFOP is one of remittance
        // or return.
        r.referencia = QStringLiteral("Itens importados do documento nº ") + nfNumero + QLatin1Char(' ');
    } else if (remessaRetorno) {
        r.referencia = QStringLiteral("NF referente a retorno do documento ") + nfNumero;
    } else {
        r.referencia = ReferenciaDevolucao(modelo, nfNumero);
    }
    if (!r.referencia.isEmpty())
        AcrescentaReferencia(cab, r.referencia);
    if (!itens.isEmpty())
        itens.first();
    // The notice is built only for plain returns and receives the items whose lots need sharing
    // out.
    if (!opcoes.importacao && !remessaRetorno)
        r.aviso = MensagemConfirmaDevolucao(r.itensAjustarLote);
    // "Retorno - referenciar": the purchase is only referenced by the invoice
    if (opcoes.retReferenciar) {
        ClientDataSet &ret = dados.cdsRetReferenciar;
        // Created on first use and then kept, so further purchases add rows instead of replacing
        // the earlier ones.
        if (!ret.active())
            ret.createDataSet();
        ret.append();
        ret.fieldByName(QStringLiteral("ID_NFCOMPRA")).setAsInteger(idNFCompra);
        ret.post();
    }
    return r;
}

void AcrescentaReferenciasVinculos(sale::TDadosNFVenda &dados, const std::vector<TVinculoManual> &vinculos)
{
    // Links marked "D" are passed over, which does not remove a reference already in the text. The
    // others go through AcrescentaReferencia, so calling this again does not repeat them.
    for (const TVinculoManual &v : vinculos)
        if (v.STATUSGRAVACAO != QLatin1String("D"))
            AcrescentaReferencia(dados.CDSNFVENDA, ReferenciaVinculoManual(v));
}

} // namespace tavil::backoffice::sale_imports
