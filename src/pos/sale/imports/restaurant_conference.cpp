#include "pos/sale/imports/restaurant_conference.h"

#include <QDateTime>

#include "fiscal/danfe/danfe_dados.h"
#include "fiscal/danfe/desenho_layout.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_fonts.h"
#include "pos/closing/vouchers/voucher_printing.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/sale/imports/restaurant_listing.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/text/sale_texts.h"

namespace tavil::pos {

using namespace platform::report;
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

QString Preco(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

const QString kConjunto = QStringLiteral("cdsConferencia");

// The printout's lines: every text goes into a field of the one-row dataset, so a description holding
// brackets prints as it stands.
class Linhas
{
public:
    Linhas(Band &b, double largura, double fonte) : m_de(b), m_largura(largura), m_fonte(fonte) {}

    TextObject &texto(double x, double w, const QString &t, bool negrito = false, HAlign a = HAlign::Left)
    {
        const QString campo = QStringLiteral("L%1").arg(m_valores.size());
        m_valores.push_back(t);
        return m_de.texto(QString(), x, m_y, w, m_fonte * 0.5, fiscal::d((kConjunto + QLatin1Char('.') + campo).toLatin1()),
                          m_fonte, negrito, a);
    }
    // A text across the column, as many lines high as it wraps to.
    TextObject &linha(const QString &t, bool negrito = false, HAlign a = HAlign::Left)
    {
        TextObject &o = texto(0, m_largura, t, negrito, a);
        const int linhas = qMax(1, int(wrapText(o.style, t, o.width, true).size()));
        o.height = mmToUnits(m_fonte * 0.5 * linhas);
        avanca(linhas);
        return o;
    }
    // Label on the left, value on the right.
    void par(const QString &rotulo, const QString &valor, bool negrito = false)
    {
        texto(0, m_largura * 0.6, rotulo, negrito);
        texto(m_largura * 0.6, m_largura * 0.4, valor, negrito, HAlign::Right);
        avanca();
    }
    void tracejado()
    {
        TextStyle estilo;
        estilo.fontSize = m_fonte;
        const double traco = qMax(1.0, textWidth(estilo, QStringLiteral("-")));
        linha(QString(qMax(1, int(mmToUnits(m_largura) / traco) - 1), QLatin1Char('-')));
    }
    void avanca(double fator = 1) { m_y += m_fonte * 0.5 * fator; }
    double y() const { return m_y; }
    const std::vector<QString> &valores() const { return m_valores; }

private:
    fiscal::Desenho m_de;
    double m_largura;
    double m_fonte;
    double m_y = 1;
    std::vector<QString> m_valores;
};

} // namespace

TConferencia CarregaConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao,
                                bool agrupar, bool cancelados)
{
    TConferencia c;
    Query e(conexao, QStringLiteral("select first 1 * from V_EMITENTE"));
    e.open();
    c.nome = Texto(e, "NOME");
    c.cnpj = Texto(e, "CNPJ");
    c.ie = Texto(e, "INSC_ESTAD");
    c.endereco = Texto(e, "END_LOGRAD") + QStringLiteral(", ") + Texto(e, "END_NUMERO") + QStringLiteral(" - ") +
                 Texto(e, "END_BAIRRO") + QStringLiteral(" - ") + Texto(e, "CIDADE") + QStringLiteral(" - ") +
                 Texto(e, "UF");
    c.ajustesSC = Texto(e, "UF").toUpper() == QLatin1String("SC");
    c.imprimeEmitente =
        shared::LeParametro(conexao, QStringLiteral("NFCE_IMPRESSAO_EMITENTE")).trimmed().toUpper() != QLatin1String("S");

    Query p(conexao, QStringLiteral("select p.*, f.NOME as NOME_VENDEDOR from TB_PREVENDA p left join TB_FUNCIONARIO f "
                                    "on f.ID_FUNCIONARIO = p.ID_VENDEDOR where p.ID_PREVENDA = :ID"));
    p.param(QStringLiteral("ID")).setInteger(idPreVenda);
    p.open();
    c.tipo = Texto(p, "TIPO");
    const QString palavra = c.tipo == QLatin1String("C")   ? shared::TituloContaCliente({}, QStringLiteral("Comanda"), c.ajustesSC)
                            : c.tipo == QLatin1String("M") ? QStringLiteral("Mesa")
                            : c.tipo == QLatin1String("P") ? shared::TituloContaCliente({}, QStringLiteral("Pedido"), c.ajustesSC)
                                                           : QString();
    c.titulo = QStringLiteral("Conferência de ") + palavra + QStringLiteral(" - ") +
               (c.tipo == QLatin1String("P") ? QString::number(idPreVenda) : descCartao);
    c.senha = Texto(p, "SENHA").toInt();
    c.atendente = Texto(p, "NOME_VENDEDOR");
    c.taxaServico = Valor(p, "TX_SERVICO");
    c.cover = Valor(p, "TX_COVER");
    c.acrescimo = Valor(p, "VLR_ACRESC_TOTAL");
    c.desconto = Valor(p, "VLR_DESCONTO");
    c.adiantamento = Valor(p, "VLR_ADIANTAMENTO");

    // The document's quick registration (the delivery's customer).
    Query cli(conexao, QStringLiteral("select first 1 tbc.NOME, tbc.END_LOGRAD, tbc.END_NUMERO, tbc.END_BAIRRO, "
                                      "tbc.END_COMPLE, cid.NOME as CIDADE from TB_PREVENDA_CADASTRO tbc join "
                                      "TB_PREVENDA_CLIENTE tpl on tpl.ID_CLIPREV = tbc.ID_CLIPREV left join "
                                      "TB_CIDADE_SIS cid on cid.ID_CIDADE = tbc.ID_CIDADE where tpl.ID_PREVENDA = :ID"));
    cli.param(QStringLiteral("ID")).setInteger(idPreVenda);
    cli.open();
    if (!cli.eof()) {
        c.temCliente = true;
        c.cliNome = Texto(cli, "NOME");
        const QString numero = Texto(cli, "END_NUMERO");
        c.cliEndereco = Texto(cli, "END_LOGRAD") + (numero.isEmpty() ? QString() : QStringLiteral(" - ") + numero);
        c.cliComplemento = Texto(cli, "END_COMPLE");
        c.cliBairro = Texto(cli, "END_BAIRRO");
        c.cliCidade = Texto(cli, "CIDADE");
        c.obs = Texto(p, "OBSERVACAO");
        c.horaEntrega = p.field(QStringLiteral("HR_ENTREGA")).isNull()
                            ? QString()
                            : p.field(QStringLiteral("HR_ENTREGA")).asTime().toString(QStringLiteral("hh:mm"));
    }
    for (const TItemRestaurante &it : CarregaItens(conexao, idPreVenda, agrupar)) {
        if (!it.cancelado)
            c.totalItens = c.totalItens + it.total;
        if (cancelados || !it.cancelado)
            c.itens.push_back({it.descricao, it.medida, it.qtd, it.total, it.desconto, it.cancelado});
    }
    c.subtotal = c.totalItens - c.desconto + c.acrescimo + c.taxaServico + c.cover + Valor(p, "VLR_ADICIONAL");
    c.totalPagar = c.subtotal - c.adiantamento;
    if (c.tipo == QLatin1String("M")) {
        c.ocupantes = qMax(1, Texto(p, "NUM_PESSOAS").toInt());
        if (c.totalPagar > Currency(0))
            c.valorOcupantes = (c.totalPagar / Currency(c.ocupantes)).rounded(2, platform::RoundingMode::HalfAwayFromZero);
    }
    if (!Texto(p, "STATUS_IFOOD").isEmpty()) {
        Query f(conexao, QStringLiteral("select * from TB_PAGAMENTOS_IFOOD where ID_PREVENDA = :ID order by ID_PAGAMENTO_IFOOD"));
        f.param(QStringLiteral("ID")).setInteger(idPreVenda);
        f.open();
        if (!f.eof()) {
            c.ifood = QStringLiteral("Pedido Ifood:");
            if (Texto(f, "PEDIDO_PAGO") == QLatin1String("S")) {
                c.mensagemIfood = QStringLiteral("Pago on-line - NÃO COBRAR");
            } else {
                c.mensagemIfood = QStringLiteral("Cobrar na entrega R$: ") + platform::FormatFloat(QStringLiteral("0.00"), Valor(f, "VALOR"));
                for (; !f.eof(); f.next()) {
                    TPagamentoIfood pg;
                    pg.bandeira = Texto(f, "DESCRICAO");
                    pg.tipo = pg.bandeira.toUpper() == QLatin1String("DINHEIRO") ? QStringLiteral("Dinheiro") : QStringLiteral("Cartão");
                    pg.valor = Valor(f, "VALOR");
                    const Currency pago = Valor(f, "VALOR_PAGO");
                    if (pago - pg.valor > Currency(0)) {
                        pg.valorPago = pago;
                        pg.troco = pago - pg.valor;
                    }
                    c.pagamentosIfood.push_back(pg);
                }
            }
        }
    }
    return c;
}

std::unique_ptr<Report> LayoutConferencia(const TConferencia &c, bool estreito, int fonte, int margem, bool elginI9)
{
    auto r = std::make_unique<Report>();
    r->name = c.titulo;
    ReportPage &pg = r->addPage(QStringLiteral("Page1"));
    pg.topMargin = pg.bottomMargin = 0;
    ConfiguraPaginaRolo(pg, margem, estreito);
    const double W = estreito ? kLarguraImpressa58 : kLarguraImpressa80;
    Band &b = pg.addBand(BandKind::MasterData, QStringLiteral("BConferencia"), mmToUnits(20));
    b.dataSet = kConjunto;
    Linhas l(b, W, estreito ? 7 : fonte);
    auto naoFiscal = [&] {
        l.linha(QStringLiteral("NÃO É DOCUMENTO FISCAL"), true, HAlign::Center);
        l.linha(QStringLiteral("**AGUARDE A EMISSÃO DO %1 FISCAL**")
                    .arg(c.ajustesSC ? QStringLiteral("CUPOM") : QStringLiteral("DOCUMENTO")),
                true, HAlign::Center);
    };
    l.linha(c.nome, true, HAlign::Center);
    if (c.imprimeEmitente)
        l.linha(QStringLiteral("CNPJ: ") + c.cnpj + QStringLiteral(" - IE: ") + c.ie, false, HAlign::Center);
    l.linha(c.endereco, false, HAlign::Center).wordWrap = true;
    l.avanca(0.5);
    l.linha(c.titulo, true, HAlign::Center);
    if (c.senha != 0)
        l.linha(QStringLiteral("SENHA: ") + QString::number(c.senha), true, HAlign::Right);
    naoFiscal();
    l.tracejado();
    // The 58 mm heads take two lines, so its values start at the left edge.
    const double c80[] = {0.22, 0.36, 0.46, 0.66, 0.8}, l80[] = {0.14, 0.1, 0.2, 0.14, 0.2};
    const double c58[] = {0, 0.16, 0.3, 0.54, 0.74}, l58[] = {0.16, 0.14, 0.24, 0.2, 0.26};
    double colunas[5], larguras[5];
    for (int i = 0; i < 5; ++i) {
        colunas[i] = W * (estreito ? c58[i] : c80[i]);
        larguras[i] = W * (estreito ? l58[i] : l80[i]);
    }
    auto valores = [&](const QStringList &t, bool negrito, bool riscado, bool vermelho) {
        for (int i = 0; i < 5; ++i) {
            TextObject &o = l.texto(colunas[i], larguras[i], t[i], negrito, i == 1 ? HAlign::Center : HAlign::Right);
            o.style.strikeOut = riscado;
            if (vermelho)
                o.style.color = Qt::red;
        }
        l.avanca();
    };
    if (estreito)
        l.linha(QStringLiteral("Descrição"), true);
    else
        l.texto(0, W * 0.22, QStringLiteral("Descrição"), true);
    valores({QStringLiteral("Qtd."), QStringLiteral("Und."), QStringLiteral("Vlr.Unit."), QStringLiteral("Desc."),
             QStringLiteral("Vlr.Total")},
            true, false, false);
    l.tracejado();
    for (const TItemConferencia &it : c.itens) {
        const bool vermelho = it.cancelado && !elginI9;
        TextObject &d = l.linha(it.descricao);
        d.style.strikeOut = it.cancelado;
        if (vermelho)
            d.style.color = Qt::red;
        const Currency unitario = it.qtd > Currency(0) ? (it.total + it.desconto) / it.qtd : Currency(0);
        valores({platform::FormatFloat(QStringLiteral("#,##0.###"), it.qtd), it.medida, Preco(unitario), Preco(it.desconto),
                 Preco(it.total)},
                false, it.cancelado, vermelho);
    }
    l.tracejado();
    if (!estreito)
        naoFiscal();
    l.par(QStringLiteral("Total de Itens:"), Preco(c.totalItens));
    l.par(QStringLiteral("Valor de desconto:"), Preco(c.desconto));
    l.par(estreito ? QStringLiteral("Valor Adicional:") : QStringLiteral("Valor adicional:"), Preco(c.acrescimo));
    l.par(QStringLiteral("Taxa de ") + (c.tipo == QLatin1String("P") ? QStringLiteral("Entrega") : QStringLiteral("Serviço")) +
              QStringLiteral(":"),
          Preco(c.taxaServico));
    l.par(QStringLiteral("Taxa Couvert:"), Preco(c.cover));
    l.par(QStringLiteral("SubTotal:"), Preco(c.subtotal));
    l.par(QStringLiteral("Valor adiantamentos:"), Preco(c.adiantamento));
    l.par(QStringLiteral("Total a Pagar:"), Preco(c.totalPagar), true);
    if (c.ocupantes > 0)
        l.par(QStringLiteral("Ocupantes: ") + QString::number(c.ocupantes), QStringLiteral("R$: ") + Preco(c.valorOcupantes));
    l.linha(QStringLiteral("Atendente: ") + c.atendente);
    naoFiscal();
    if (c.imprimeEndereco && c.temCliente) {
        l.tracejado();
        l.linha(QStringLiteral("Dados para entrega:"), true);
        l.avanca();
        l.linha(QStringLiteral("Cliente: ") + c.cliNome);
        l.linha(QStringLiteral("Endereço: ") + c.cliEndereco);
        auto complemento = [&] { l.linha(QStringLiteral("Complemento: ") + c.cliComplemento); };
        auto bairro = [&] { l.linha(QStringLiteral("Bairro: ") + c.cliBairro); };
        if (estreito) {
            bairro();
            complemento();
        } else {
            complemento();
            bairro();
        }
        l.linha(QStringLiteral("Cidade: ") + c.cliCidade);
        if (!c.horaEntrega.isEmpty())
            l.linha(QStringLiteral("Hora entrega: ") + c.horaEntrega);
        l.linha(QStringLiteral("Observações: ") + c.obs);
    }
    if (!c.ifood.isEmpty()) {
        l.linha(c.ifood, true);
        l.linha(c.mensagemIfood, true);
    }
    for (const TPagamentoIfood &p : c.pagamentosIfood) {
        l.tracejado();
        l.par(QStringLiteral("Tipo pagamento"), p.tipo);
        if (p.tipo.toLower() != QLatin1String("dinheiro") && p.bandeira.toLower() != QLatin1String("dinheiro"))
            l.par(QStringLiteral("Bandeira"), p.bandeira);
        if (p.valorPago > Currency(0))
            l.par(QStringLiteral("Cliente vai pagar"), Preco(p.valorPago));
        l.par(QStringLiteral("Valor da venda"), Preco(p.valor));
        l.par(QStringLiteral("Troco"), Preco(p.troco), true);
    }
    l.linha(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), false, HAlign::Right);
    b.height = mmToUnits(l.y() + 4);

    auto dados = std::make_shared<fiscal::TDanfeDataSet>(kConjunto);
    std::vector<fiscal::TCampoDanfe> campos;
    for (std::size_t i = 0; i < l.valores().size(); ++i)
        campos.push_back({QStringLiteral("L%1").arg(i)});
    dados->DefineCampos(campos);
    dados->Append();
    for (std::size_t i = 0; i < l.valores().size(); ++i)
        dados->Set(QStringLiteral("L%1").arg(i), l.valores()[i]);
    r->setDataSet(kConjunto, dados);
    r->prepare();
    return r;
}

void ImprimeConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao, bool agrupar,
                        const QString &arquivoEstacao)
{
    ImprimeNaEstacao(conexao, arquivoEstacao, [&] {
        const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
        const bool cancelados =
            shared::LeParametro(conexao, QStringLiteral("BRASK_IMP_CANCEL_CONF")).trimmed().toUpper() == QLatin1String("S");
        bool ok = false;
        int fonte = shared::LeParametro(conexao, QStringLiteral("FONTE_IMPRESSAO_CONFERENCIA")).trimmed().toInt(&ok);
        if (!ok)
            fonte = 8;
        const QString nome = impressao.NomeImpressora.toLower();
        TConferencia c = CarregaConferencia(conexao, idPreVenda, descCartao, agrupar, cancelados);
        c.imprimeEndereco =
            shared::LeParametro(conexao, QStringLiteral("BRASK_ENDERECO_CONFERENCIA")).trimmed().toUpper() == QLatin1String("S");
        return LayoutConferencia(c, impressao.Mini58mm, fonte, impressao.MargemEsquerda,
                                 nome.contains(QLatin1String("elgin")) && nome.contains(QLatin1String("i9")));
    });
}

} // namespace tavil::pos
