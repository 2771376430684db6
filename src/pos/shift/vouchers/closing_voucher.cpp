/*
 * Builds and prints the closing voucher of a register movement. DadosComprovanteFechamento reads
 * the emitter, the closing time and the blind counts, while the amounts arrive already computed in
 * TTotaisFechamento. PreparaFechamento draws both onto a single narrow page, writing the values
 * straight into the texts instead of binding a data set. The line-drawing helper tracks the
 * vertical position, so the order of its calls is the order on paper and the band is closed last.
 * Printing runs the reading and the drawing inside one callback.
 */
#include "pos/shift/vouchers/closing_voucher.h"

#include "fiscal/danfe/desenho_layout.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "pos/nfce/receipts/cupom_layouts.h"
#include "pos/nfce/receipts/impressao.h"
#include "pos/shift/vouchers/voucher_printing.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using namespace platform::report;
using platform::Currency;
using F = TFormaFechamento;

namespace {

// Thousands are grouped and two decimals kept; a zero still shows its digits instead of a blank.
QString valor(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,##0.00"), v);
}

// Needs an open query standing on a row. Trimming makes a column of blanks count as empty in the
// tests below.
QString texto(const platform::db::Query &q, const char *campo)
{
    return q.field(QString::fromLatin1(campo)).asString().trimmed();
}

// Fills only `emitente` and `endereco`; both stay as they were when the view has no row.
void leEmitente(platform::db::Connection &conexao, TDadosComprovanteFechamento &d)
{
    platform::db::Query q(conexao, QStringLiteral("select first 1 * from V_EMITENTE"));
    q.open();
    if (q.eof())
        return;
    d.emitente = texto(q, "NOME");
    // The fantasy name is optional: "Loja Um" with "Centro" gives "Loja Um - Centro", and without
    // it no dash is added.
    if (!texto(q, "NOME_FANTA").isEmpty())
        d.emitente += QStringLiteral(" - ") + texto(q, "NOME_FANTA");
    // Five parts go in one line: type, street and number form the first three columns joined, then
    // district, postal code and city/state. An empty column still leaves its separators.
    const QString endereco = QStringList{texto(q, "END_TIPO") + QLatin1Char(' ') + texto(q, "END_LOGRAD") +
                                             QStringLiteral(", ") + texto(q, "END_NUMERO"),
                                         texto(q, "END_BAIRRO"), texto(q, "END_CEP"),
                                         texto(q, "CIDADE") + QLatin1Char('/') + texto(q, "UF")}
                                 .join(QStringLiteral(", "));
    d.endereco = QStringLiteral("CNPJ: ") + texto(q, "CNPJ") + QStringLiteral(" - Insc. Estadual: ") +
                 texto(q, "INSC_ESTAD") + QStringLiteral(" - ") + endereco.trimmed();
}

// The voucher's payment lines in order, with whether a zero amount is left out.
struct TLinhaVoucher
{
    // Key used to fetch the amount from the totals.
    F forma;
    // UTF-8 text, so it has to be converted with fromUtf8 for the accents to survive.
    const char *legenda;
    bool omiteZero;
};
// The table order is the print order. A form marked false prints even at zero, and a form absent
// from the table gets no line, although the totals further down are computed apart from it.
constexpr TLinhaVoucher kLinhas[] = {
    {F::Prazo, "Prazo R$:", false},
    {F::Outros, "Outros R$:", true},
    {F::Credito, "Cartão de Crédito R$:", false},
    {F::Debito, "Cartão de Débito R$:", false},
    {F::Cheque, "Cheque R$:", false},
    {F::Dinheiro, "Dinheiro R$:", false},
    {F::ValeAlimentacao, "Vale Alimentação R$:", true},
    {F::ValeRefeicao, "Vale Refeição R$:", true},
    {F::ValePresente, "Vale Presente R$:", true},
    {F::ValeCombustivel, "Vale Combustível R$:", true},
    {F::TrocoSimples, "Troco Simples R$:", false},
    {F::DepBancario, "Dep. Bancário R$:", true},
    {F::PIX, "PIX R$:", true},
    {F::TransfCartDigi, "Transf./cart. digital R$:", true},
    {F::FidelidadeCred, "Fidelidade/Créd. R$:", true},
    {F::Shipay, "Shipay R$:", false},
    {F::CredLoja, "Créd. Loja R$:", true},
    {F::ConexaoItau, "Conexão Itaú (PIX) R$:", false},
    {F::Cashback, "Cashback R$:", true},
    {F::Condicional, "Condicional R$:", true},
};

// The order must match the stored names and the expected amounts in Diferenca, because the drawing
// loop uses one index for all three.
const char *const kEspeciesDiferenca[] = {"Dinheiro", "Cheque", "Cartão de Crédito", "Cartão de Débito",
                                          "PIX"};

// Voucher lines drawn one under the other on one band, 48 mm wide.
class Linhas
{
public:
    // The band is held by reference and has to outlive this object; fecha() writes its final
    // height.
    explicit Linhas(Band &b) : m_band(b), m_de(b) {}
    void titulo(const QString &t)
    {
        m_de.texto(QString(), 0, m_y, kLargura, 7.6, t, 7.5, true, HAlign::Center).wordWrap = true;
        m_y += 8;
    }
    // The height is fixed, not measured: text expected to wrap needs a larger `altura`, as the
    // address does with 7.2 for two lines of 3.6. The following line starts `altura` + 0.3 lower.
    void livre(const QString &t, double altura = 3.6, double tamanho = 6.5)
    {
        m_de.texto(QString(), 0, m_y, kLargura, altura, t, tamanho).wordWrap = true;
        m_y += altura + 0.3;
    }
    void valor(const QString &legenda, Currency v, bool negrito = false, bool vermelho = false)
    {
        // The caption takes the first 35 mm and does not wrap, so each amount stays on one line
        // with its caption.
        m_de.texto(QString(), 0, m_y, kLegenda, 3.4, legenda, 6, negrito).wordWrap = false;
        // The amount is right-aligned in what remains, 48 - 35 = 13 mm. The `pos::` is needed
        // because this method hides the free function of the same name.
        TextObject &o = m_de.texto(QString(), kLegenda, m_y, kLargura - kLegenda, 3.4, pos::valor(v), 6,
                                   negrito, HAlign::Right);
        if (vermelho)
            o.style.color = QColor(Qt::red);
        m_y += 3.7;
    }
    void tracos() { livre(QString(40, QLatin1Char('-')), 3, 6); }
    // Call after the last line: it turns the position reached, plus 6 mm, into the band's height.
    void fecha() { m_band.height = mmToUnits(m_y + 6); }

private:
    static constexpr double kLargura = kLarguraImpressa58;
    static constexpr double kLegenda = 35;
    Band &m_band;
    fiscal::Desenho m_de;
    // Next free position in millimetres; it only grows, so earlier lines are not revisited.
    double m_y = 1;
};

// Draws the voucher from top to bottom: emitter, register data, payment forms, totals and, when
// asked for, the blind count. It reads nothing from the database.
void desenha(Report &r, const TTotaisFechamento &t, const TDadosComprovanteFechamento &d)
{
    ReportPage &p = r.addPage(QStringLiteral("Page2"));
    p.topMargin = p.bottomMargin = 0;
    ConfiguraPaginaRolo(p, 0, true);
    // The 100 mm are provisional until l.fecha() sets the height.
    Band &b = p.addBand(BandKind::ReportTitle, QStringLiteral("BFechamento"), mmToUnits(100));
    Linhas l(b);
    l.livre(d.emitente, 3.6, 7);
    l.livre(d.endereco, 7.2, 6);
    l.tracos();
    l.titulo(QStringLiteral("Comprovante de Fechamento de Caixa"));
    l.livre(QStringLiteral("Caixa.......: ") + d.caixa, 3.6, 7);
    l.livre(QStringLiteral("Vendedor: ") + d.vendedor, 3.6, 7);
    l.livre(QStringLiteral("Data/Hora do Fechamento: ") +
                d.fechamento.toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss")),
            7.2, 7);
    l.tracos();
    for (const TLinhaVoucher &linha : kLinhas) {
        // Goods taken on approval are no money of the register: their line stays at zero, so it is left out.
        const Currency v = linha.forma == F::Condicional ? Currency() : t.forma(linha.forma);
        // With both at zero, Prazo still prints its line while Outros is skipped.
        if (linha.omiteZero && v == Currency())
            continue;
        l.valor(QString::fromUtf8(linha.legenda), v);
    }
    l.tracos();
    // Feeds just the one deduction line below. The drawer total comes from TotalGaveta(), not from
    // this sum.
    const Currency prazoCartao = t.forma(F::Prazo) + t.forma(F::Credito) + t.forma(F::Debito) +
                                 t.forma(F::TrocoSimples) + t.forma(F::DepBancario) + t.forma(F::PIX) +
                                 t.forma(F::TransfCartDigi) + t.forma(F::FidelidadeCred);
    l.valor(QStringLiteral("Total de Vendas R$:"), t.TotalVendas(), true);
    l.valor(QStringLiteral("( - ) Prazo/Cartão R$:"), prazoCartao);
    l.valor(QStringLiteral("( - ) Saques Cartão Déb. R$:"), t.cTotalSaque);
    l.valor(QStringLiteral("( + ) Abertura de Caixa R$:"), t.Abertura);
    l.valor(QStringLiteral("( + ) Suprimento R$:"), t.Suprimento);
    l.valor(QStringLiteral("( - ) Sangria R$:"), t.Sangria);
    l.valor(QStringLiteral("( + ) Receb de Contas R$:"), t.Recebimentos);
    l.valor(QStringLiteral("( - ) Receb. Contas Bancos R$:"), t.RecBancos);
    l.valor(QStringLiteral("( - ) Rec. Contas Créd. Cli. R$:"), t.RecCredito);
    l.valor(QStringLiteral("( + ) Troco Crédito Cliente R$:"), t.cValorTrocoCredito);
    l.valor(QStringLiteral("( = ) Total na Gaveta R$:"), t.TotalGaveta(), true);
    l.valor(QStringLiteral("Valor Lançado no Caixa Geral R$:"), t.TotalCaixaGeral(), true);
    // Fixed explanatory text under the amount; nothing is calculated from it.
    l.livre(QStringLiteral("(Total - Abertura - Recebimentos - Suprimento + Sangria + Troco Créd. Cli.)"),
            5.4, 5.5);
    if (d.secaoCega) {
        l.tracos();
        l.titulo(QStringLiteral("Fechamento de Caixa às cegas"));
        // The counts are printed as recorded, one line per row, so a kind recorded twice appears
        // twice here but is added up in its difference.
        for (const TContagemGravada &c : d.contagens)
            l.valor(c.especie, c.valor);
        l.livre(QStringLiteral("Diferença"), 3.6, 7);
        // The bound is the number of kinds in kEspeciesDiferenca and the range that Diferenca
        // accepts.
        for (int i = 0; i < 5; ++i) {
            const Currency dif = d.Diferenca(t, i);
            // Any difference, over or short, is printed in red; an exact match stays in the normal
            // colour.
            l.valor(QString::fromUtf8(kEspeciesDiferenca[i]), dif, false, dif != Currency());
        }
    }
    l.fecha();
}

} // namespace

// Counted minus expected, so a positive result is a surplus. `especie` has to be 0 to 4, as it
// indexes both arrays unchecked. Cash sales of 500 with opening 100, supply 50 and bleed 200
// expect 450; a count of 440 gives -10.
Currency TDadosComprovanteFechamento::Diferenca(const TTotaisFechamento &t, int especie) const
{
    // The kinds as compared with the recorded rows: the match is exact, including capitals and
    // accents, and rows of any other kind are ignored here.
    static const char *const guardadas[] = {"DINHEIRO", "CHEQUE", "CARTÃO DE CRÉDITO", "CARTÃO DE DÉBITO",
                                            "PIX"};
    // Starts at zero, so a kind without a count yields the whole expected amount as negative.
    Currency contado;
    for (const TContagemGravada &c : contagens)
        if (c.especie == QString::fromUtf8(guardadas[especie]))
            contado += c.valor;
    // Only cash is adjusted for opening, supply and bleed; the other kinds are expected at their
    // sales amount.
    const Currency esperado[] = {t.forma(F::Dinheiro) + t.Abertura + t.Suprimento - t.Sangria,
                                 t.forma(F::Cheque), t.forma(F::Credito), t.forma(F::Debito),
                                 t.forma(F::PIX)};
    return contado - esperado[especie];
}

// The caller's register and employee are set first and replaced only for a reprint whose movement
// is found. Without such a row the closing time stays invalid.
TDadosComprovanteFechamento DadosComprovanteFechamento(platform::db::Connection &conexao, int movimento,
                                                       int iCaixa, const QString &vendedorLogado,
                                                       bool reimpressao)
{
    TDadosComprovanteFechamento d;
    leEmitente(conexao, d);
    d.caixa = NumeroCaixa(iCaixa);
    d.vendedor = vendedorLogado;
    // The left join keeps the movement when its closing employee has no matching row; the name
    // then reads as empty.
    platform::db::Query q(
        conexao, QStringLiteral("select m.DT_HR_FECHAMENTO, m.ID_PDV, f.NOME from TB_PDV_MOV m left join "
                                "TB_FUNCIONARIO f on f.ID_FUNCIONARIO = m.ID_FUNC_FECHAMENTO where "
                                "m.ID_PDV_MOV = :M"));
    q.param(QStringLiteral("M")).setInteger(movimento);
    q.open();
    if (!q.eof()) {
        d.fechamento = q.field(0).asDateTime();
        if (reimpressao) {
            d.caixa = NumeroCaixa(q.field(1).asInteger());
            d.vendedor = q.field(2).asString().trimmed();
        }
    }
    // Sorted by ID, so the section lists the counts in the same order at each printing.
    platform::db::Query c(conexao, QStringLiteral("select ESPECIE, VALOR from TB_FECHAMENTO_CAIXA_CEGO where "
                                                  "ID_PDV_MOV = :M order by ID"));
    c.param(QStringLiteral("M")).setInteger(movimento);
    for (c.open(); !c.eof(); c.next())
        d.contagens.push_back({c.field(0).asString().trimmed(), c.field(1).asCurrency()});
    // Recorded counts are enough to print the section, even if the parameter is off by now. The
    // parameter is read only when there are none, and then the section shows no counts but still
    // the differences.
    d.secaoCega = !d.contagens.empty() ||
                  shared::LeParametro(conexao, QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS")).trimmed() ==
                      QLatin1String("S");
    return d;
}

std::unique_ptr<Report> PreparaFechamento(platform::db::Connection &conexao, const TTotaisFechamento &totais,
                                          const TDadosComprovanteFechamento &dados,
                                          const QString &arquivoEstacao)
{
    const TImpressao impressao = TImpressao::DaEstacao(&conexao, arquivoEstacao);
    auto relatorio = std::make_unique<Report>();
    desenha(*relatorio, totais, dados);
    // desenha set the page up with a zero margin; this repeats the setup with the station's left
    // margin. The page stays narrow on any roll.
    for (ReportPage *p : {relatorio->findPage(QStringLiteral("Page2"))})
        ConfiguraPaginaRolo(*p, impressao.MargemEsquerda, true);
    relatorio->name = QStringLiteral("Fechamento de Caixa ") + dados.caixa + QStringLiteral(" - ") +
                      dados.fechamento.toString(QStringLiteral("dd-MM-yyyy - hh.mm.ss"));
    // Comes last, since the prepared pages reflect the layout as it stands at this moment.
    relatorio->prepare();
    return relatorio;
}

void ImprimeFechamento(platform::db::Connection &conexao, const TTotaisFechamento &totais, int iCaixa,
                       const QString &vendedorLogado, bool reimpressao, const QString &arquivoEstacao)
{
    ImprimeNaEstacao(conexao, arquivoEstacao, [&] {
        // Preparation happens inside the callback, including the database reads, so their errors
        // arise within ImprimeNaEstacao.
        return PreparaFechamento(
            conexao, totais,
            DadosComprovanteFechamento(conexao, totais.movimento, iCaixa, vendedorLogado, reimpressao),
            arquivoEstacao);
    });
}

} // namespace tavil::pos
