#include "pos/sale/imports/restaurant_conference.h"

#include <memory>

#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "pos/closing/vouchers/voucher_printing.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale/imports/restaurant_listing.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using platform::db::Query;

namespace {

QString Texto(Query &q, const char *c)
{
    const auto f = q.field(QString::fromLatin1(c));
    return q.eof() || f.isNull() ? QString() : f.asString().trimmed();
}

Currency Valor(Query &q, const char *c)
{
    const auto f = q.field(QString::fromLatin1(c));
    return q.eof() || f.isNull() ? Currency(0) : f.asCurrency();
}

bool ParametroSim(platform::db::Connection &conexao, const char *nome)
{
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

} // namespace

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
    const bool sc = Texto(e, "UF").toUpper() == QLatin1String("SC");
    c.ajustesSC = sc;
    c.imprimeEmitente = !ParametroSim(conexao, "NFCE_IMPRESSAO_EMITENTE");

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
    c.senha = Texto(p, "SENHA").toInt();

    // The document's quick registration (the delivery's customer).
    Query cli(conexao, QStringLiteral("select first 1 tbc.NOME, tbc.END_LOGRAD, tbc.END_NUMERO, tbc.END_BAIRRO, "
                                      "tbc.END_COMPLE, cid.NOME as CIDADE from TB_PREVENDA_CADASTRO tbc join "
                                      "TB_PREVENDA_CLIENTE tpl on tpl.ID_CLIPREV = tbc.ID_CLIPREV left join "
                                      "TB_CIDADE_SIS cid on cid.ID_CIDADE = tbc.ID_CIDADE where tpl.ID_PREVENDA = :ID"));
    cli.param(QStringLiteral("ID")).setInteger(idPreVenda);
    cli.open();
    if (!cli.eof()) {
        c.temCliente = true;
        TClienteConferencia &k = c.cliente;
        k.nome = Texto(cli, "NOME");
        const QString numero = Texto(cli, "END_NUMERO");
        k.endereco = Texto(cli, "END_LOGRAD") + (numero.isEmpty() ? QString() : QStringLiteral(" - ") + numero);
        k.complemento = Texto(cli, "END_COMPLE");
        k.bairro = Texto(cli, "END_BAIRRO");
        k.cidade = Texto(cli, "CIDADE");
        k.obs = Texto(p, "OBSERVACAO");
        k.horaEntrega = p.field(QStringLiteral("HR_ENTREGA")).isNull()
                            ? QString()
                            : p.field(QStringLiteral("HR_ENTREGA")).asTime().toString(QStringLiteral("hh:mm"));
    }

    // The items read one by one; the content model groups them and leaves the cancelled ones out.
    std::vector<TItemConferencia> itens;
    for (const TItemRestaurante &it : CarregaItens(conexao, idPreVenda, false)) {
        if (!it.cancelado)
            d.vlrBruto += it.total;
        TItemConferencia i;
        i.idItemPrev = int(itens.size()) + 1;
        i.descricao = it.descricao;
        i.medida = it.medida;
        i.qtd = it.qtd;
        i.total = it.total;
        i.desconto = it.desconto;
        i.cancelado = it.cancelado;
        itens.push_back(i);
    }
    c.linhas = LinhasConferencia(itens, {}, {}, agrupar, cancelados);
    d.totalComAdicionais = d.vlrBruto - d.desconto + d.acrescimos + d.txServico + d.txCover + Valor(p, "VLR_ADICIONAL");
    c.resumo = ResumoConferencia(d, sc);
    if (!Texto(p, "STATUS_IFOOD").isEmpty())
        c.ifood = IfoodConferencia(PagamentosIfood(conexao, idPreVenda));
    return c;
}

void ImprimeConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao, bool agrupar,
                        const QString &arquivoEstacao)
{
    ImprimeNaEstacao(conexao, arquivoEstacao, [&] {
        const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
        const int fonte = FonteConferencia(shared::LeParametro(conexao, QStringLiteral("FONTE_IMPRESSAO_CONFERENCIA")));
        TConferencia c = CarregaConferencia(conexao, idPreVenda, descCartao, agrupar, ParametroSim(conexao, "BRASK_IMP_CANCEL_CONF"));
        c.imprimeEndereco = ParametroSim(conexao, "BRASK_ENDERECO_CONFERENCIA");
        const QString nome = impressao.NomeImpressora.toLower();
        c.elginI9 = nome.contains(QLatin1String("elgin")) && nome.contains(QLatin1String("i9"));
        auto r = std::make_unique<platform::report::Report>();
        MontaConferencia(*r, c, impressao.Mini58mm, fonte, impressao.MargemEsquerda);
        r->prepare();
        return r;
    });
}

} // namespace tavil::pos
