/*
 * Brings stored pre-sales into the open sale as lines and lists the ones that can still be brought
 * in. AbreCupomPreVenda reads each header, records the pre-sale in the open sale, sets seller,
 * customer and presence indicator, and passes the still open header query to
 * ImportaLinhasPreVenda, which adds the lines and the extra amounts. All of them change the same
 * state, the sale's `Aberta` record, so the starting values are saved before the first change and
 * put back if anything throws. PesquisaPreVendas only reads and does not touch the sale.
 */
#include "pos/sale/imports/presale_import.h"

#include <map>

#include <QStringList>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/entry/sale_items.h"
#include "pos/sale/imports/import_steps.h"
#include "pos/sale/imports/import_stock_check.h"
#include "pos/sale/presale_items.h"
#include "pos/sale/product_lookup.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::db::Query;

namespace {

// Null becomes 0, which the callers read as "none", as with a header without a customer.
int Inteiro(Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? 0 : f.asInteger();
}

// The trim lets comparisons with "S" or "P" work on columns padded with blanks.
QString Texto(Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? QString() : f.asString().trimmed();
}

// Null becomes zero, so amounts can be summed and compared without a test at each use.
Currency Valor(Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? Currency() : f.asCurrency();
}

// Values go by position: `valores[0]` to :P0, `valores[1]` to :P1, so the list must follow the
// numbering in the SQL. Only a Currency keeps its decimals; any other type is bound as an integer,
// and a text that is not a number would become 0.
void Liga(Query &q, const TConsultaPreVenda &c)
{
    for (int i = 0; i < c.valores.size(); ++i) {
        const QVariant &v = c.valores[i];
        auto &p = q.param(QStringLiteral("P%1").arg(i));
        if (v.metaType() == QMetaType::fromType<Currency>())
            p.setCurrency(v.value<Currency>());
        else
            p.setInteger(v.toLongLong());
    }
}

// The header's amounts an import changes, to put back after a database error.
struct TCabecalhoAntes
{
    // Copied at construction, so the object has to be created before the import touches the
    // header.
    Currency despesas, acrescimo;
    int indPres = 0;
    explicit TCabecalhoAntes(const TCabecalhoVendaAberta &cabecalho)
        : despesas(cabecalho.despesas), acrescimo(cabecalho.acrescimo), indPres(cabecalho.indicadorPresenca)
    {
    }
    // Puts back whole values rather than subtracting what was added, so it does not matter how
    // many pre-sales had been added before the error.
    void Repoe(TCabecalhoVendaAberta &cabecalho) const
    {
        cabecalho.despesas = despesas;
        cabecalho.acrescimo = acrescimo;
        cabecalho.indicadorPresenca = indPres;
    }
};

// The delivery order's quick registration as the sale's consumer.
void ClienteEntrega(TClienteAberto &cliente, Query &doc, bool registrado)
{
    // A registered customer keeps the data already in `cliente` and gets only the quick
    // registration's id. Otherwise the fields are overwritten, and the e-mail is cleared so that
    // the previous customer's does not stay on the sale.
    if (!registrado) {
        cliente.idCliente = 0;
        cliente.nome = Texto(doc, "CLIENTE").left(60);
        cliente.cpfCnpj = Texto(doc, "CPF").left(18);
        cliente.email.clear();
        cliente.perfilDeRisco = QStringLiteral("N");
    }
    cliente.idPvCadastro = Inteiro(doc, "ID_CLIPREV");
}

// Reads the item query twice, first to total the demand per product and then to create the lines.
// A row that fails a check is left out without stopping the others. Returns the number of lines
// added, which can be 0.
int ImportaLinhasPreVenda(TVendaPdv &venda, Query &doc, int idPreVenda, const TOpcoesPreVenda &opcoes,
                          const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    TCabecalhoVendaAberta &cabecalho = venda.gravacao().Aberta.cabecalho;
    const bool entrega = Texto(doc, "TIPO") == QLatin1String("P");
    const Currency servico = Valor(doc, "TX_SERVICO");
    const Currency couvert = Valor(doc, "TX_COVER");
    // A charge becomes a product line only if it is above zero, the pre-sale is not a delivery and
    // a product is configured for it. Otherwise the id is 0 and the amount joins the expenses
    // below: a service charge of 10.00 with no product adds 10.00 to `despesas`. Each charge must
    // take exactly one of the two ways, or it would be charged twice or lost.
    const int produtoServico = servico > Currency() && !entrega ? opcoes.produtoServico : 0;
    const int produtoCouvert = couvert > Currency() && !entrega ? opcoes.produtoCouvert : 0;
    Currency despesas = Valor(doc, "VLR_ACRESC_TOTAL");
    if (produtoServico == 0)
        despesas += servico;
    if (produtoCouvert == 0)
        despesas += couvert;

    const TConsultaPreVenda consulta = ConsultaItensPreVenda(idPreVenda, produtoServico, produtoCouvert,
                                                             opcoes.agrupar, couvert, servico, opcoes.braskNovo);
    TAcoesEstoqueImportacao acoesEstoque;
    acoesEstoque.produzComposicao = acoes.produzComposicao;
    acoesEstoque.informa = InformaFaltaImportacao(acoes);
    TVerificacaoEstoqueImportacao estoque(QString::fromUtf8(kRotuloQtdBrask), 0, opcoes.estoque.composicaoAuto,
                                          acoesEstoque);
    estoque.linhaAntesDoAviso = true;
    // One product can come in several rows. With rows of 2 and 3 units each check asks for 5, so
    // the rows cannot pass one by one against stock that does not cover them together.
    std::map<int, Currency> demanda;
    Query q(conexao, consulta.sql);
    Liga(q, consulta);
    for (q.open(); !q.eof(); q.next())
        demanda[Inteiro(q, "ID_IDENTIF")] += Valor(q, "QTD_ITEM");
    q.close();

    TDocumentoLinhas linhasDoc;
    linhasDoc.seriaisDoDocumento = false;
    linhasDoc.tipoLocais = shared::kImportaLocalPadrao;
    int linhas = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int idProduto = Inteiro(q, "ID_IDENTIF");
        const std::optional<TProdutoVenda> produto = LeProdutoEstoque(conexao, idProduto);
        if (!produto)
            continue;
        const bool ehServico = produto->servico();
        const QString descricao = produto->descricao;
        const bool taxa = idProduto == produtoServico || idProduto == produtoCouvert;
        // Stock is checked only when negative stock is not allowed, and not for the charge
        // products, for services or for rows with a QTD_FICHA other than 0. A null QTD_FICHA
        // counts as 0 and is checked.
        if (!opcoes.estoque.estoqueNegativo && Inteiro(q, "QTD_FICHA") == 0 && !taxa && !ehServico) {
            TEstoqueImportado e;
            e.idIdentificador = idProduto;
            e.descricao = descricao;
            e.qtdAtual = produto->quantidadeAtual;
            e.qtdContingencia = opcoes.estoque.contaContingencia ? QtdeContingencia(conexao, idProduto) : Currency();
            const TDesmontagem desmontar = QtdDesmontar(conexao, idProduto);
            e.composicaoPercentual = desmontar.temComposicao;
            e.qtdDesmontar = desmontar.quantidade;
            // A refusal drops this row only. The demand already totalled is not reduced for the
            // product's other rows.
            if (!estoque.Verifica(e, demanda[idProduto]))
                continue;
        }
        if (ehServico)
            continue;
        const QString itens = Texto(q, "ID_ITEMPREV");
        Currency adicionais;
        {
            // The additions of the line's items, each its value times its quantity (integers only in the list).
            QStringList ids;
            // The field can hold several item ids separated by commas. Only positive integers are
            // kept, so "12, 15,x" gives 12 and 15, and the joined text can go into the SQL without
            // quoting.
            for (const QString &parte : itens.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const qlonglong id = parte.trimmed().toLongLong(&ok);
                if (ok && id > 0)
                    ids << QString::number(id);
            }
            if (!ids.isEmpty()) {
                // A missing value counts as 0 and a missing quantity as 1: 2.50 twice plus 1.00
                // with no quantity gives 6.00.
                Query a(conexao, QStringLiteral("select sum(coalesce(VLR_ADICIONAL, 0) * coalesce(QTD_ADICIONAL, 1)) "
                                                "from TB_PREVENDA_ITEM_ADICIONAL where ID_ITEMPREV in (") +
                                     ids.join(QLatin1Char(',')) + QStringLiteral(")"));
                a.open();
                // A sum over no rows still returns one row, holding null, hence the test.
                adicionais = a.field(0).isNull() ? Currency() : a.field(0).asCurrency();
            }
        }
        TItemVendaPdv item = ItemImportado(*produto, Valor(q, "QTD_ITEM"), Valor(q, "VLR_TOTAL"));
        TLinhaDocumento linha;
        Currency desconto = Valor(q, "VLR_DESC");
        if (!SeriaisLinhaImportada(venda, linhasDoc, 0, idProduto, descricao, item, desconto,
                                   linha.idsSeriais))
            continue;
        linha.idItensPreVenda = itens;
        linha.tipoLocais = linhasDoc.tipoLocais;
        // Has to come before the next call, which moves `item` away; its quantity must not be read
        // after that.
        LotesLinhaImportada(venda, linhasDoc, 0, idProduto, descricao, item.quantidade);
        venda.AcrescentaLinhaDocumento(std::move(item), desconto, linha);
        // The temporary lots are recreated after each line, so the next one does not start with
        // the lots of this one.
        venda.cdsLotesTemp.close();
        venda.cdsLotesTemp.createDataSet();
        // Added only once the line is in the sale, so a dropped row leaves no additions in the
        // header.
        cabecalho.acrescimo += adicionais;
        // The expenses belong to the whole pre-sale and go in once, with its first accepted line.
        // If no line is accepted, none are added.
        if (++linhas == 1)
            cabecalho.despesas += despesas;
    }
    return linhas;
}

} // namespace

// A product parameter that is empty or not a number becomes 0, which sends that charge to the
// expenses instead of a line. The two switches are on only for exactly "S".
TOpcoesPreVenda TOpcoesPreVenda::Le(platform::db::Connection &conexao)
{
    TOpcoesPreVenda o;
    o.estoque = TOpcoesImportacaoDav::Le(conexao);
    o.produtoServico = ParametroImportacao(conexao, "BRASK_TAXA_SERVICO_PROD").toInt();
    o.produtoCouvert = ParametroImportacao(conexao, "BRASK_TAXA_COUVERT_PROD").toInt();
    o.agrupar = ParametroImportacao(conexao, "NFCE_BRASK_AGUPAR_ITENS") == QLatin1String("S");
    o.braskNovo = ParametroImportacao(conexao, "BRASK_NOVO") == QLatin1String("S");
    return o;
}

// The list is imported as a whole: an exception in the third pre-sale also undoes the first two.
// `documentos` counts the pre-sales found, even those that gave no line.
TResultadoPreVenda AbreCupomPreVenda(TVendaPdv &venda, const std::vector<TPreVendaImportar> &lista,
                                     const TOpcoesPreVenda &opcoes, const TAcoesImportacaoDav &acoes)
{
    platform::db::Connection &conexao = venda.conexao();
    TGravacaoVenda &g = venda.gravacao();
    TResultadoPreVenda r;
    // The seller's state, the starting point and the header amounts must all be taken before the
    // loop, which changes what they describe.
    const TEstadoVendedorImportacao estado = EstadoVendedorVenda(venda);
    std::vector<TPreVendaImportadaVenda> &preVendas = g.Aberta.importados.preVendas;
    const TInicioImportacao inicio(venda, preVendas);
    const TCabecalhoAntes antes(g.Aberta.cabecalho);
    bool primeiro = true;
    try {
        for (const TPreVendaImportar &p : lista) {
            Query doc(conexao, QStringLiteral("select * from V_PREVENDA pre where pre.ID_PREVENDA = :P"));
            doc.param(QStringLiteral("P")).setInteger(p.idPreVenda);
            doc.open();
            // A pre-sale that is not found is skipped without a message. `primeiro` stays true, so
            // the seller then comes from the next one found.
            if (doc.eof())
                continue;
            preVendas.push_back({p.idPreVenda, opcoes.braskNovo ? opcoes.tipoImporta.left(1) : QString(),
                                 Inteiro(doc, "ID_CARTAO_ASSOCIADO")});
            // Only the first pre-sale found may set the seller; later ones leave that choice
            // alone.
            if (primeiro)
                AplicaVendedorImportacao(venda, Inteiro(doc, "ID_VENDEDOR"), estado, acoes);
            primeiro = false;
            const int idCliente = Inteiro(doc, "ID_CLIENTE");
            // Without a customer id, or without the callback, the sale's current customer stays.
            if (idCliente > 0 && acoes.carregaCliente)
                acoes.carregaCliente(idCliente);
            // Overwritten for each pre-sale, so the last one found decides.
            g.Aberta.cabecalho.indicadorPresenca =
                Texto(doc, "ENTREGA_DOMICILIO") == QLatin1String("S") ? 4 : 1;
            // Must follow the customer's loading, because for a registered customer it only
            // completes the data already there.
            if (Texto(doc, "TIPO") == QLatin1String("P"))
                ClienteEntrega(g.Aberta.cliente, doc, idCliente >= 1);
            r.linhas += ImportaLinhasPreVenda(venda, doc, p.idPreVenda, opcoes, acoes);
            ++r.documentos;
        }
    } catch (...) {
        // The order matters: the import is undone and the header amounts restored first, so that
        // the total is recalculated from the old values. The exception then goes on to the caller.
        DesfazImportacao(venda, inicio, preVendas);
        antes.Repoe(g.Aberta.cabecalho);
        venda.RecalculaTotalNota(true);
        throw;
    }
    return r;
}

std::vector<TPreVendaEncontrada> PesquisaPreVendas(platform::db::Connection &conexao, const QString &numero,
                                                   const QList<int> &jaImportados)
{
    // The amount to pay replaces the service included in the consumption with the pre-sale's own
    // charge. With consumption 110, service 10, TX_SERVICO 12 and additions 3 it is 110 - 10 + 12
    // + 3 = 115. A pre-sale without a totals row counts as zero consumption thanks to the left
    // join and the coalesce.
    QString sql =
        QStringLiteral("select vpv.ID_PREVENDA, vpv.DESC_CARTAO, vpv.DT_PREVENDA, vpv.CLIENTE, "
                       "cast(case when coalesce(vpv.TX_SERVICO, 0) > 0 then coalesce(t.TOTAL_CONSUMO, 0) - "
                       "coalesce(t.TOTAL_SERVICO, 0) + vpv.TX_SERVICO + coalesce(vpv.VLR_ADICIONAL, 0) "
                       "else coalesce(t.TOTAL_CONSUMO, 0) - coalesce(t.TOTAL_SERVICO, 0) end as "
                       "numeric(18,4)) as TOTAL_PAGAR from V_PREVENDA vpv left join V_PREVENDA_TOTAIS t "
                       "on t.ID_PREVENDA = vpv.ID_PREVENDA where vpv.ABERTA = 'S'");
    // Skipped when empty, because "not in ()" is not valid SQL.
    if (!jaImportados.isEmpty()) {
        QStringList ids; // integers only
        for (int id : jaImportados)
            ids << QString::number(id);
        sql += QStringLiteral(" and vpv.ID_PREVENDA not in (") + ids.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    const QString n = numero.trimmed();
    // A typed number must equal DESCRICAO in full; it is not a search by part. With nothing typed
    // all open pre-sales are listed, by DESCRICAO from the highest down.
    sql += n.isEmpty() ? QStringLiteral(" order by vpv.DESCRICAO desc") : QStringLiteral(" and vpv.DESCRICAO = :N");
    Query q(conexao, sql);
    // :N exists in the text only when a number was typed.
    if (!n.isEmpty())
        q.param(QStringLiteral("N")).setString(n);
    std::vector<TPreVendaEncontrada> r;
    // The values fill the struct by position, so they must stay in the order of its fields. A null
    // date becomes an invalid QDate.
    for (q.open(); !q.eof(); q.next())
        r.push_back({Inteiro(q, "ID_PREVENDA"), Texto(q, "DESC_CARTAO"),
                     q.field(QStringLiteral("DT_PREVENDA")).isNull() ? QDate()
                                                                     : q.field(QStringLiteral("DT_PREVENDA")).asDate(),
                     Texto(q, "CLIENTE"), Valor(q, "TOTAL_PAGAR")});
    return r;
}

} // namespace tavil::pos
