/*
 * Reads a pre-sale with its items, additions, pizza parts, customer and payments, and turns it
 * into the conference printout. CarregaConferencia gathers everything into one TConferencia
 * through the small readers above it, with the items coming from CarregaItens and the lines, title
 * and summary from the content model. ImprimeConferencia adds the station's print options, builds
 * the report and sends it to the printer or, under the diagnostic setting, to a preview. The
 * database is only read.
 */
#include "pos/sale/imports/restaurant_conference.h"

#include <memory>

#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report_definition.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale/imports/restaurant_listing.h"
#include "pos/shift/vouchers/voucher_printing.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::db::Query;

namespace {

// Trimmed text of a column. A null and an empty result set both give an empty string, so the
// callers can read a document or emitter that was not found without testing first.
QString Texto(Query &q, const char *c)
{
    const auto f = q.field(QString::fromLatin1(c));
    return q.eof() || f.isNull() ? QString() : f.asString().trimmed();
}

// Same rule as Texto for amounts: null or no row counts as 0, which lets the totals be summed
// without tests.
Currency Valor(Query &q, const char *c)
{
    const auto f = q.field(QString::fromLatin1(c));
    return q.eof() || f.isNull() ? Currency(0) : f.asCurrency();
}

bool ParametroSim(platform::db::Connection &conexao, const char *nome)
{
    // Blanks and letter case are ignored, so " s " is yes; a blank parameter or another text is
    // no.
    return shared::LeParametro(conexao, QString::fromLatin1(nome)).trimmed().toUpper() == QLatin1String("S");
}

// The payment rows of an order that came from the delivery platform (none for the others).
std::vector<TPagamentoIfoodLido> PagamentosIfood(platform::db::Connection &conexao, int idPreVenda)
{
    Query f(conexao, QStringLiteral("select * from TB_PAGAMENTOS_IFOOD where ID_PREVENDA = :ID order by ID_PAGAMENTO_IFOOD"));
    f.param(QStringLiteral("ID")).setInteger(idPreVenda);
    std::vector<TPagamentoIfoodLido> r;
    for (f.open(); !f.eof(); f.next())
        r.push_back({Texto(f, "DESCRICAO"), Valor(f, "VALOR"), Valor(f, "VALOR_PAGO"), Texto(f, "PEDIDO_PAGO") == QLatin1String("S")});
    return r;
}

// The additions of the document's items: the quantity (none counts as 1), the text typed with the addition or
// the add-on's own, and the pizza part it belongs to (0: the whole item).
std::vector<TAdicionalConferencia> AdicionaisConferencia(platform::db::Connection &conexao, int idPreVenda)
{
    // The additions carry no document number, so they are reached through their item. A blank
    // typed text becomes null through nullif and gives way to the add-on's own; the left join
    // keeps an addition whose add-on row does not exist. Additions of cancelled items come too,
    // unlike in ValorAdicionaisItens.
    Query q(conexao, QStringLiteral("select a.ID_ITEMPREV, coalesce(a.ID_ITEM_PIZZA, 0) as ID_ITEM_PIZZA, "
                                    "coalesce(a.QTD_ADICIONAL, 1) as QTDE, coalesce(nullif(trim(a.ADICIONAL), ''), "
                                    "pa.ADICIONAL) as ADICIONAL from TB_PREVENDA_ITEM_ADICIONAL a join TB_PREVENDA_ITEM "
                                    "i on i.ID_ITEMPREV = a.ID_ITEMPREV left join TB_PREVENDA_ADICIONAL pa on "
                                    "pa.ID_ADICIONAL = a.ID_ADICIONAL where i.ID_PREVENDA = :ID order by "
                                    "a.ID_ITEMPREV, a.ID_ITEMPREV_ADICIONAL"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    std::vector<TAdicionalConferencia> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({Texto(q, "ID_ITEMPREV").toInt(), Texto(q, "ID_ITEM_PIZZA").toInt(), Valor(q, "QTDE"),
                     Texto(q, "ADICIONAL")});
    return r;
}

// The parts of the document's pizza items, in the order they were recorded.
std::vector<TPorcaoConferencia> PorcoesConferencia(platform::db::Connection &conexao, int idPreVenda)
{
    // Item and part numbers are both read because together they are the pair an addition carries,
    // so an addition to one part can be matched with its row here.
    Query q(conexao, QStringLiteral("select z.ID_ITEMPREV, z.ID_ITEM_PIZZA, z.PORCAO, z.ITEM_PIZZA from "
                                    "V_PREVENDA_ITEM_PIZZA z join TB_PREVENDA_ITEM i on i.ID_ITEMPREV = z.ID_ITEMPREV "
                                    "where i.ID_PREVENDA = :ID order by z.ID_ITEMPREV, z.ID_ITEM_PIZZA"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    std::vector<TPorcaoConferencia> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({Texto(q, "ID_ITEMPREV").toInt(), Texto(q, "ID_ITEM_PIZZA").toInt(), Texto(q, "PORCAO"),
                     Texto(q, "ITEM_PIZZA")});
    return r;
}

// The delivery block's customer: a table's or tab's registered customer, else the quick registration typed on
// the document; false when there is none.
bool ClienteConferencia(platform::db::Connection &conexao, int idPreVenda, int idCliente, bool pedido,
                        TClienteConferencia &k)
{
    // An order uses the quick registration even when it has a registered customer. For a table or
    // tab the registered customer decides alone: if its row is not found the answer is false and
    // the quick registration is not tried.
    if (idCliente > 0 && !pedido) {
        Query c(conexao, QStringLiteral("select NOME, END_LOGRAD, END_NUMERO, END_COMPLE, END_BAIRRO, CIDADE, "
                                        "DDD_CELUL, FONE_CELUL from V_CLIENTES where ID_CLIENTE = :C"));
        c.param(QStringLiteral("C")).setInteger(idCliente);
        c.open();
        if (c.eof())
            return false;
        k.nome = Texto(c, "NOME");
        k.endereco = Texto(c, "END_LOGRAD") + QStringLiteral(", ") + Texto(c, "END_NUMERO");
        // With the area code or the number missing, the trim removes the separating blank.
        k.fone = (Texto(c, "DDD_CELUL") + QLatin1Char(' ') + Texto(c, "FONE_CELUL")).trimmed();
        k.cidade = Texto(c, "CIDADE");
        k.bairro = Texto(c, "END_BAIRRO");
        k.complemento = Texto(c, "END_COMPLE");
        return true;
    }
    // The district chosen from the delivery districts stands for the one typed.
    Query cli(conexao, QStringLiteral("select first 1 tbc.NOME, tbc.FONE, tbc.END_LOGRAD, tbc.END_NUMERO, case when "
                                      "tbb.BAIRRO <> '' then tbb.BAIRRO else tbc.END_BAIRRO end as END_BAIRRO, "
                                      "tbc.END_COMPLE, cid.NOME as CIDADE from TB_PREVENDA_CADASTRO tbc join "
                                      "TB_PREVENDA_CLIENTE tpl on tpl.ID_CLIPREV = tbc.ID_CLIPREV left join "
                                      "TB_PREVENDA_BAIRRO tbb on tbb.ID_PREVENDA_BAIRRO = tbc.ID_PREVENDA_BAIRRO left "
                                      "join TB_CIDADE_SIS cid on cid.ID_CIDADE = tbc.ID_CIDADE where tpl.ID_PREVENDA = :ID"));
    cli.param(QStringLiteral("ID")).setInteger(idPreVenda);
    cli.open();
    if (cli.eof())
        return false;
    k.nome = Texto(cli, "NOME");
    const QString numero = Texto(cli, "END_NUMERO");
    // The dash is written only with a number: "Rua A" and "10" give "Rua A - 10", and without a
    // number just "Rua A".
    k.endereco = Texto(cli, "END_LOGRAD") + (numero.isEmpty() ? QString() : QStringLiteral(" - ") + numero);
    k.fone = Texto(cli, "FONE");
    k.complemento = Texto(cli, "END_COMPLE");
    k.bairro = Texto(cli, "END_BAIRRO");
    k.cidade = Texto(cli, "CIDADE");
    return true;
}

// What the additions of the items not cancelled are worth: each addition's value times its quantity.
Currency ValorAdicionaisItens(platform::db::Connection &conexao, int idPreVenda)
{
    // A missing quantity counts as 1 and a missing value as 0: additions of 2 x 3,00 and one of
    // 1,50 without quantity give 7,50. A document without additions makes the sum null, which
    // Valor turns into 0.
    Query q(conexao, QStringLiteral("select sum(coalesce(a.VLR_ADICIONAL, 0) * coalesce(a.QTD_ADICIONAL, 1)) as V from "
                                    "TB_PREVENDA_ITEM_ADICIONAL a join TB_PREVENDA_ITEM i on i.ID_ITEMPREV = "
                                    "a.ID_ITEMPREV where i.ID_PREVENDA = :ID and coalesce(i.ITEM_CANCEL, 'N') <> 'S'"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    q.open();
    return Valor(q, "V");
}

bool Diagnostico(const QString &arquivoEstacao)
{
    // The empty path is tested first, so no ini file is opened for a station without one; unlike
    // ParametroSim, a lower case "s" does not count.
    return !arquivoEstacao.isEmpty() &&
           platform::IniFile(arquivoEstacao).ReadString(QStringLiteral("NFCE"), QStringLiteral("DIAGNOSTICO")).trimmed() ==
               QLatin1String("S");
}

} // namespace

// Fills the content in dependent steps: the emitter first, since its state affects the title and
// the summary, then the document, the customer, the items and, from their sum, the total. The
// print options that depend on the station (address block, printer model) are left to
// ImprimeConferencia.
TConferencia CarregaConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao,
                                bool agrupar, bool cancelados)
{
    TConferencia c;
    Query e(conexao, QStringLiteral("select first 1 * from V_EMITENTE"));
    e.open();
    c.emitente.nome = Texto(e, "NOME");
    c.emitente.cnpj = Texto(e, "CNPJ");
    c.emitente.ie = Texto(e, "INSC_ESTAD");
    c.emitente.endereco = Texto(e, "END_LOGRAD") + QStringLiteral(", ") + Texto(e, "END_NUMERO") + QStringLiteral(" - ") +
                          Texto(e, "END_BAIRRO") + QStringLiteral(" - ") + Texto(e, "CIDADE") + QStringLiteral(" - ") +
                          Texto(e, "UF");
    // Santa Catarina's flag goes to the title, the summary and the layout, so all three must
    // receive the same value.
    const bool sc = Texto(e, "UF").toUpper() == QLatin1String("SC");
    c.ajustesSC = sc;
    c.imprimeEmitente = !ParametroSim(conexao, "NFCE_IMPRESSAO_EMITENTE");
    // The row is tested before the column; without a row or a logo, c.logo keeps its initial
    // value.
    if (!e.eof() && !e.field(QStringLiteral("LOGO")).isNull())
        c.logo = QImage::fromData(e.field(QStringLiteral("LOGO")).asBytes());

    Query p(conexao, QStringLiteral("select p.*, f.NOME as NOME_VENDEDOR from TB_PREVENDA p left join TB_FUNCIONARIO f "
                                    "on f.ID_FUNCIONARIO = p.ID_VENDEDOR where p.ID_PREVENDA = :ID"));
    p.param(QStringLiteral("ID")).setInteger(idPreVenda);
    p.open();
    TDocumentoConferencia d;
    d.tipo = Texto(p, "TIPO");
    d.descCartao = descCartao;
    d.vendedor = Texto(p, "NOME_VENDEDOR");
    d.txServico = Valor(p, "TX_SERVICO");
    d.txCover = Valor(p, "TX_COVER");
    d.acrescimos = Valor(p, "VLR_ACRESC_TOTAL");
    d.desconto = Valor(p, "VLR_DESCONTO");
    d.adiantamento = Valor(p, "VLR_ADIANTAMENTO");
    d.numPessoas = Texto(p, "NUM_PESSOAS").toInt();
    c.titulo = TituloConferencia(d.tipo, descCartao, idPreVenda, sc);
    // A missing or non-numeric password gives 0.
    c.senha = Texto(p, "SENHA").toInt();

    c.temCliente = ClienteConferencia(conexao, idPreVenda, Texto(p, "ID_CLIENTE").toInt(), d.tipo == QLatin1String("P"),
                                      c.cliente);
    // Note and delivery time belong to the document, not to the customer, and are filled only when
    // there is a customer to head the block.
    if (c.temCliente) {
        c.cliente.obs = Texto(p, "OBSERVACAO");
        c.cliente.horaEntrega = p.field(QStringLiteral("HR_ENTREGA")).isNull()
                                    ? QString()
                                    : p.field(QStringLiteral("HR_ENTREGA")).asTime().toString(QStringLiteral("hh:mm"));
    }

    // The items read one by one; the content model groups them and leaves the cancelled ones out.
    std::vector<TItemConferencia> itens;
    c.adicionais = AdicionaisConferencia(conexao, idPreVenda);
    // The items must come ungrouped: additions and pizza parts refer to the item number, and a
    // group made by CarregaItens keeps only the number of its first item, which would leave those
    // of the others without a match.
    for (const TItemRestaurante &it : CarregaItens(conexao, idPreVenda, false)) {
        // A cancelled item still goes to the list, as `cancelados` may ask for it, but adds
        // nothing to the gross value.
        if (!it.cancelado)
            d.vlrBruto += it.total;
        TItemConferencia i;
        i.idItemPrev = it.idItemPrev;
        i.descricao = it.descricao;
        i.medida = it.medida;
        i.qtd = it.qtd;
        i.total = it.total;
        i.desconto = it.desconto;
        i.cancelado = it.cancelado;
        itens.push_back(i);
    }
    c.linhas = LinhasConferencia(itens, PorcoesConferencia(conexao, idPreVenda), c.adicionais, agrupar, cancelados);
    // `it.total` already has the item's own discount and surcharge; the ones applied here are the
    // document's. Items of 100,00, discount 5,00, fee 10,00, cover 6,00 and additions 4,00 give
    // 115,00. The advance is not deducted here but handed over separately in `d`.
    d.totalComAdicionais = d.vlrBruto - d.desconto + d.acrescimos + d.txServico + d.txCover + Valor(p, "VLR_ADICIONAL") +
                           ValorAdicionaisItens(conexao, idPreVenda);
    c.resumo = ResumoConferencia(d, sc);
    // The payment table is queried only for a document with a delivery platform status; for the
    // others c.ifood stays as initialised.
    if (!Texto(p, "STATUS_IFOOD").isEmpty())
        c.ifood = IfoodConferencia(PagamentosIfood(conexao, idPreVenda));
    return c;
}

void ImprimeConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao, bool agrupar,
                        const QString &arquivoEstacao)
{
    // Shared by both outputs, so the preview shows the same report as the printer would get. The
    // work is deferred: settings and document are read when it is called, not when it is defined.
    const auto prepara = [&] {
        const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
        const int fonte = FonteConferencia(shared::LeParametro(conexao, QStringLiteral("FONTE_IMPRESSAO_CONFERENCIA")));
        TConferencia c = CarregaConferencia(conexao, idPreVenda, descCartao, agrupar, ParametroSim(conexao, "BRASK_IMP_CANCEL_CONF"));
        c.imprimeEndereco = ParametroSim(conexao, "BRASK_ENDERECO_CONFERENCIA");
        // Lower case makes the test independent of how the printer was named: "ELGIN I9 Caixa"
        // matches, "Elgin i7" does not.
        const QString nome = impressao.NomeImpressora.toLower();
        c.elginI9 = nome.contains(QLatin1String("elgin")) && nome.contains(QLatin1String("i9"));
        auto r = std::make_unique<platform::report::Report>();
        MontaConferencia(*r, c, impressao.Mini58mm, fonte, impressao.MargemEsquerda);
        // The pages must be prepared before the report is returned, as the preview takes
        // r->prepared().
        r->prepare();
        return r;
    };
    if (!Diagnostico(arquivoEstacao)) {
        // a printer missing from the station or from the system is reported as for the NFC-e receipt
        ImprimeNaEstacao(conexao, arquivoEstacao, prepara, 1, QStringLiteral("a NFCe"));
        return;
    }
    // The station's diagnostic setting: the prepared printout in a preview instead of the printer.
    try {
        // Loading happens inside the try, so a database error while building the preview is shown
        // as a message too, instead of reaching the caller.
        const std::unique_ptr<platform::report::Report> r = prepara();
        fiscal::VisualizaNaSaidaDANFE(r->prepared(), r->name);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Information);
    }
}

} // namespace tavil::pos
