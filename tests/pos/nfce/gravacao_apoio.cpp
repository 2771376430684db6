/*
 * Prepares a shop and an open sale for tests that record sales, and reads back what reached the
 * database. PreparaLoja comes first; PreparaEmissaoNFCe adds the issuer and product data needed
 * for issuing. PreencheVenda then builds the sale in memory, and Lote, Serial and Pagamento add to
 * it. Afterwards the tests compare through Valor, Linhas, RastroDaVenda and
 * DiferencasDosItensPreenchidos. The products, prices and tax codes are shared constants, so a
 * change in one helper has to be carried to the others.
 */
#include "gravacao_apoio.h"

#include <stdexcept>

#include "platform/db/transaction.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test::nfce {

using platform::db::Query;

void Executa(platform::db::Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.execute();
}

// Returns the first column of the first row, trimmed so that the padding of CHAR columns does not
// matter. No row and a null both give a null QString; use Linhas where a null must be told from an
// empty text.
QString Valor(platform::db::Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

// Turns each row into one string, such as "1|<null>|UN", so a whole result can be compared with a
// list of literals. Rows keep the order of the query, which therefore needs an "order by" when
// several are expected.
QStringList Linhas(platform::db::Connection &c, const QString &sql)
{
    QStringList linhas;
    Query q(c, sql);
    for (q.open(); !q.eof(); q.next()) {
        QStringList v;
        for (int i = 0; i < q.fieldCount(); ++i)
            v << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString().trimmed());
        linhas << v.join(QLatin1Char('|'));
    }
    return linhas;
}

// Takes text because a value such as 1.65 has no exact binary floating-point form. A malformed
// literal throws instead of passing on as some other amount.
Currency Dinheiro(const char *texto)
{
    Currency c;
    if (!Currency::tryParse(QString::fromLatin1(texto), &c))
        throw std::invalid_argument(texto);
    return c;
}

// Dependent tables come before those they refer to: the TB_NFV_ITEM_ tables before TB_NFV_ITEM,
// and TB_NFVENDA last. Deleting in this order respects the references, so a new table goes ahead
// of its parent. The registers, products, lots and serials from PreparaLoja are not listed.
QStringList TabelasDaVenda()
{
    return {QStringLiteral("TB_CTAREC_BAIXA_MOVTO"),
            QStringLiteral("TB_CTAREC_MOVTO"),
            QStringLiteral("TB_CTAREC_CHEQUE"),
            QStringLiteral("TB_CTAREC_BAIXA"),
            QStringLiteral("TB_NFV_CTAREC"),
            QStringLiteral("TB_BANCO_MOVDIARIO"),
            QStringLiteral("TB_BANCO_CTA_MOVTO"),
            QStringLiteral("TB_CONTA_RECEBER"),
            QStringLiteral("TB_PDV_VENDA_DIRETA_MOVDIARIO"),
            QStringLiteral("TB_MOVDIARIO"),
            QStringLiteral("TB_NFCE_BANDEIRA"),
            QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE_SAQUE"),
            QStringLiteral("TB_A2_PAF"),
            QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE"),
            QStringLiteral("TB_NFV_LOTE"),
            QStringLiteral("TB_NFV_SERIAL"),
            QStringLiteral("TB_NFV_ITEM_ICMS"),
            QStringLiteral("TB_NFV_ITEM_FCP"),
            QStringLiteral("TB_NFV_ITEM_PIS"),
            QStringLiteral("TB_NFV_ITEM_COFINS"),
            QStringLiteral("TB_NFV_ITEM_ISS"),
            QStringLiteral("TB_NFV_ITEM_ST"),
            QStringLiteral("TB_NFV_ITEM_OBSERV"),
            QStringLiteral("TB_NFV_ITEM_COMISSAO"),
            QStringLiteral("TB_PED_VENDA_NFVENDA"),
            QStringLiteral("TB_NFV_ITEM"),
            QStringLiteral("TB_PDV_VENDA"),
            QStringLiteral("TB_PDV_VENDA_DIRETA"),
            QStringLiteral("TB_NFE"),
            QStringLiteral("TB_SAT"),
            QStringLiteral("TB_NFVENDA_NOME"),
            QStringLiteral("TB_NFVENDA")};
}

// Can be run again before each test: "update or insert ... matching" puts an existing row back to
// these values instead of adding a second one.
void PreparaLoja(platform::db::Connection &c, int proxima)
{
    // These are static members shared by the whole test process, so a change made by one test
    // stays until it is set again. A test that needs another value sets it after this call.
    pos::TEmitente::UF = QStringLiteral("SP");
    pos::TEmitente::ID_CIDADE = 3550308;
    pos::TEmitente::CNPJ = QStringLiteral("11222333000181");
    pos::TEmitente::SIMPLES = false;
    // Puts the counter of series 1, model 65 back to proxima, even if earlier sales moved it on.
    Executa(c,
            QStringLiteral("update or insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA) values "
                           "('1', '65', %1) matching (NF_SERIE, NF_MODELO)")
                .arg(proxima));
    Executa(c,
            QStringLiteral("update or insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_PROXIMA) values "
                           "('1', '59', 1) matching (NF_SERIE, NF_MODELO)"));
    const auto par = [&](const char *k, const char *v) {
        // A true result means the write failed; the exception carries the parameter's key.
        if (shared::GravaParametro(c, QString::fromLatin1(k), QString::fromUtf8(v), QString()))
            throw std::runtime_error(k);
    };
    par("NFCE_AMBIENTE", "1");
    // Must match the NF_SERIE '1' of the counter set above.
    par("NFCE_SERIE_PRODUCAO", "1");
    par("CTA_CAIXA", "3");
    par("CTA_VENDA_MERC", "2");
    par("CTA_CTAS_RECEBER", "1");
    par("CTA_TROCO_SIMPLES", "3");
    Executa(c, QStringLiteral(
                   "update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (1, 0, 'A', "
                   "'F') matching (ID_PDV)"));
    // Differs from register 1 in REGIME, so the pdv argument of PreencheVenda selects the regime a
    // sale runs under.
    Executa(c, QStringLiteral(
                   "update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (2, 0, 'A', "
                   "'D') matching (ID_PDV)"));
    // Only register 1 is given an opening movement here.
    Executa(c, QStringLiteral(
                   "update or insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, VLR_ABERTURA) "
                   "values (1, 1, current_timestamp, 0) matching (ID_PDV_MOV)"));
    // Products 1 to 3 are the ones PreencheVenda cycles through. A single arg() replaces both %1
    // markers, giving 'PRODUTO 2' for product 2.
    for (int p = 1; p <= 3; ++p)
        Executa(c, QStringLiteral(
                       "update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (%1, 'PRODUTO %1') "
                       "matching (ID_ESTOQUE)")
                       .arg(p));
    // Lot 1 belongs to identifier 1 and serial 1 to identifier 2. In a sale from PreencheVenda,
    // the lot therefore fits items 1, 4, 7 and the serial items 2, 5, 8.
    Executa(c, QStringLiteral(
                   "update or insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values "
                   "(1, 1, 'L1', 10) matching (ID_LOTE)"));
    Executa(c, QStringLiteral(
                   "update or insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) "
                   "values (1, 2, 'S-0001', 'A') matching (ID_SERIAL)"));
}

// Call it after PreparaLoja, which sets the issuer's UF, city code and CNPJ and creates the
// TB_ESTOQUE rows referred to here.
void PreparaEmissaoNFCe(platform::db::Connection &c)
{
    pos::TEmitente::NOME = QStringLiteral("LOJA TESTE LTDA");
    pos::TEmitente::INSC_ESTAD = QStringLiteral("111222333444");
    pos::TEmitente::CIDADE = QStringLiteral("SAO PAULO");
    pos::TEmitente::END_TIPO = QStringLiteral("RUA");
    pos::TEmitente::END_LOGRAD = QStringLiteral("DAS FLORES");
    pos::TEmitente::END_NUMERO = QStringLiteral("10");
    pos::TEmitente::END_BAIRRO = QStringLiteral("CENTRO");
    pos::TEmitente::END_CEP = QStringLiteral("01001-000");
    for (int p = 1; p <= 3; ++p) {
        // Identifier and product share the same number, which PreencheVenda relies on when it
        // fills both from one variable.
        Executa(c, QStringLiteral(
                       "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values "
                       "(%1, %1) matching (ID_IDENTIFICADOR)")
                       .arg(p));
        // Stock returns to 100 on each call. Only product 2 has a barcode of EAN-13 length; 1 and
        // 3 get the short "123".
        Executa(c,
                QStringLiteral("update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, "
                               "COD_BARRA) values (%1, 100, '22021000', '%2') matching (ID_IDENTIFICADOR)")
                    .arg(p)
                    .arg(p == 2 ? QStringLiteral("7891000315507") : QStringLiteral("123")));
    }
}

// Replaces the header and the customer but appends the items and leaves payments alone, so f
// should come in without either.
void PreencheVenda(TGravacaoVenda &f, int itens, int pdv)
{
    f.Aberta.cabecalho = pos::TCabecalhoVendaAberta{};
    f.Aberta.cabecalho.idPdv = pdv;
    f.Aberta.cabecalho.idNFVenda = 0;
    f.Aberta.cabecalho.idVendedor = 0;
    f.Aberta.cabecalho.idParcelamento = 2;
    // Agrees with the items below, each 1 x 10: three items give 30. A test that alters a price or
    // quantity through Item must adjust this as well.
    f.Aberta.cabecalho.subtotal = Currency(10 * itens);
    f.Aberta.cliente = tavil::pos::TClienteAberto{};
    for (int i = 1; i <= itens; ++i) {
        // Item numbers start at 1 and products repeat after the third: item 4 gives (4 - 1) % 3 +
        // 1 = 1.
        const int produto = (i - 1) % 3 + 1;
        pos::TItemVendaPdv item;
        item.numero = i;
        item.idIdentificador = produto;
        item.aberto.idEstoque = produto;
        item.quantidade = Currency(1);
        item.unitario = Currency(10);
        item.custo = Currency(6);
        item.aberto.aliquotaIcms = Currency(18);
        item.aberto.cst = QStringLiteral("000");
        item.aberto.cstPis = QStringLiteral("01");
        item.aberto.cstCofins = QStringLiteral("01");
        item.aberto.aliquotaPis = Dinheiro("1.65");
        item.aberto.aliquotaCofins = Dinheiro("7.6");
        item.unidade = QStringLiteral("UN");
        item.cf = QStringLiteral("22021000");
        f.Aberta.itens.Acrescenta(item);
    }
}

// Hands out a reference into the sale, so what a test assigns to it changes f itself. An unknown
// number throws instead of leading to a null dereference.
pos::TItemVendaPdv &Item(TGravacaoVenda &f, int numItem)
{
    pos::TItemVendaPdv *item = f.Aberta.itens.Item(numItem);
    if (!item)
        throw std::invalid_argument("no such item");
    return *item;
}

// Works on its own copy, so the caller's items keep their data. The ids in seriais stay; only the
// texts in numerosSerie are dropped.
std::vector<pos::TItemVendaPdv> ItensComoGravados(std::vector<pos::TItemVendaPdv> itens)
{
    for (pos::TItemVendaPdv &i : itens) {
        i.fiscal = {};
        i.produto = {};
        i.numerosSerie.clear();
    }
    return itens;
}

// Checks the fiscal part of each item against the constants of PreencheVenda, so it suits only
// sales whose items were not altered afterwards. An empty list means that everything agreed.
QStringList DiferencasDosItensPreenchidos(platform::db::Connection &c, const pos::TDadosVendaPdv &venda,
                                          int itens)
{
    QStringList diferencas;
    // Returning here keeps the index in the loop within range.
    if (int(venda.itens.size()) != itens)
        return {QStringLiteral("%1 itens").arg(venda.itens.size())};
    for (int n = 0; n < itens; ++n) {
        const fiscal::TItemFiscal &f = venda.itens[n].fiscal;
        // Same cycle as in PreencheVenda, but n starts at 0: n = 3 is item 4, product 1.
        const int produto = n % 3 + 1;
        // Collects instead of stopping at the first mismatch, with entries such as "item 2: pis".
        const auto confere = [&](const char *campo, bool igual) {
            if (!igual)
                diferencas << QStringLiteral("item %1: %2").arg(n + 1).arg(QLatin1String(campo));
        };
        confere("produto", f.idProduto() == produto);
        confere(
            "nome",
            f.produto ==
                Valor(c,
                      QStringLiteral("select DESCRICAO from TB_ESTOQUE where ID_ESTOQUE = %1").arg(produto)));
        confere("quantidade", f.quantidade == Currency(1));
        confere("unitario", f.unitario == Currency(10));
        confere("cst", f.cstICMS == QLatin1String("000"));
        confere("aliquota", f.aliquotaICMS == Currency(18));
        // For PIS and COFINS only the codes are compared, not the rates 1.65 and 7.6.
        confere("pis", f.cstPIS == QLatin1String("01"));
        confere("cofins", f.cstCOFINS == QLatin1String("01"));
    }
    return diferencas;
}

// Each call adds an entry, so calling it twice splits one item between two lots.
void Lote(TGravacaoVenda &f, int idLote, int numItem, Currency quantidade)
{
    Item(f, numItem).lotes.push_back({idLote, quantidade});
}

void Serial(TGravacaoVenda &f, int idSerial, int numItem)
{
    Item(f, numItem).seriais << idSerial;
}

void Pagamento(TGravacaoVenda &f, int forma, const char *valor, const QString &descricao,
               const QString &idNfce, int parcelas)
{
    pos::TPagamentoAberto p;
    // Read before the insertion, so the first payment gets 1 and the next 2.
    p.sequencia = Currency(int(f.Aberta.pagamentos.size()) + 1);
    p.idForma = forma;
    p.valor = Dinheiro(valor);
    p.descricao = descricao;
    p.codigoFiscal = idNfce;
    // A negative count is stored as 0.
    p.parcelasCartao = std::max(0, parcelas);
    pos::InserePagamento(f.Aberta.pagamentos, p);
}

// Lists the tables holding rows for the sale as "TABLE=count" and leaves out those with none, so
// an empty list means no trace was found. The last three counts are not limited to id, so those
// tables must be empty beforehand for the result to speak of this sale alone.
QStringList RastroDaVenda(platform::db::Connection &c, int id)
{
    QStringList r;
    const QString n = QString::number(id);
    const auto conta = [&](const QString &rotulo, const QString &sql) {
        const QString v = Valor(c, sql);
        if (v != QStringLiteral("0"))
            r << rotulo + QStringLiteral("=") + v;
    };
    // The item detail tables are searched by ID_NFVITEM, so they are reached through the sale's
    // items; receivables likewise go through TB_NFV_CTAREC.
    const QString itens = QStringLiteral("(select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1)").arg(n);
    const QString recebiveis =
        QStringLiteral("(select ID_CTAREC from TB_NFV_CTAREC where ID_NFVENDA = %1)").arg(n);
    conta(QStringLiteral("TB_NFVENDA"),
          QStringLiteral("select count(*) from TB_NFVENDA where ID_NFVENDA = %1").arg(n));
    for (const char *t : {"TB_NFVENDA_NOME", "TB_NFE", "TB_SAT", "TB_PDV_VENDA", "TB_PDV_VENDA_DIRETA",
                          "TB_NFV_ITEM", "TB_NFVENDA_FMAPAGTO_NFCE", "TB_NFV_CTAREC", "TB_A2_PAF",
                          "TB_NFVENDA_TROCO_SIMPLES", "TB_NFVENDA_KIT"})
        conta(QString::fromLatin1(t),
              QStringLiteral("select count(*) from %1 where ID_NFVENDA = %2").arg(QString::fromLatin1(t), n));
    for (const char *t : {"TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_FCP", "TB_NFV_ITEM_PIS", "TB_NFV_ITEM_COFINS",
                          "TB_NFV_ITEM_ISS", "TB_NFV_ITEM_ST", "TB_NFV_ITEM_COMISSAO", "TB_NFV_LOTE",
                          "TB_NFV_SERIAL", "TB_PED_VENDA_NFVENDA", "TB_OS_NFVENDA"})
        conta(QString::fromLatin1(t), QStringLiteral("select count(*) from %1 where ID_NFVITEM in %2")
                                          .arg(QString::fromLatin1(t), itens));
    conta(QStringLiteral("TB_CONTA_RECEBER"),
          QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_CTAREC in %1").arg(recebiveis));
    // Matched by the text of HISTORICO, so entries of other sales count too. The percent signs are
    // LIKE wildcards.
    conta(QStringLiteral("TB_MOVDIARIO"),
          QStringLiteral("select count(*) from TB_MOVDIARIO where HISTORICO like "
                         "'%CFe %' and VLR_MOVTO is not null"));
    conta(QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("select count(*) from TB_CTAREC_MOVTO"));
    conta(QStringLiteral("TB_CTAREC_BAIXA"), QStringLiteral("select count(*) from TB_CTAREC_BAIXA"));
    return r;
}

// The sum over no rows is null, which coalesce turns into "0" where Valor would give an empty
// text. The cast removes the decimals, so tests compare with plain whole numbers. The customer is
// fixed at 1.
QString SaldoCashbackCliente(platform::db::Connection &c)
{
    return Valor(c,
                 QStringLiteral("select cast(coalesce(sum(VLR_CRED_CASH - VLR_DEB_CASH), 0) as integer) from "
                                "TB_CASHBACK_CLI where ID_CLIENTE = 1"));
}

} // namespace tavil::test::nfce
