// The closing form's screen: its lines, the forms that have one, the amounts and the blind counts.
#include "pos/shift/ui/closing_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "pos/shift/consultas_fechamento.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;
using F = TFormaFechamento;

namespace {

// The summary lines, in screen order: object name, caption.
const char *const kResumo[][2] = {
    {"Abertura", "Abertura de Caixa R$ (+)"},
    {"TotalVendas", "Total de Vendas R$"},
    {"JaLancados", "Já Lançados no Caixa Geral R$ ( - )"},
    {"Saques", "Saques no Cartão de Débito R$ ( - )"},
    {"Recebimentos", "Recebimento de Contas R$ (+)"},
    {"RecBancos", "Recebimento de Contas Bancos R$ ( - )"},
    {"RecCredito", "Receb. de Contas Crédito Cliente R$ ( - )"},
    {"Suprimento", "Suprimento R$ (+)"},
    {"Sangria", "Sangria R$ ( - )"},
    {"TrocoCredito", "Troco Crédito Cliente (+)"},
    {"Desconsiderados", "Desconsiderados R$"},
};

// The payment lines: the first five always show, the cash line last of them; the others, hidden until
// their form is active, are laid under the cash line in the order of their forms' ids.
constexpr F kLinhasFormas[] = {F::Prazo,           F::Credito,         F::Debito,       F::Cheque,
                               F::Dinheiro,        F::ValeAlimentacao, F::ValeRefeicao, F::ValePresente,
                               F::ValeCombustivel, F::Outros,          F::MercadoPago,  F::Bancryp,
                               F::Shipay,          F::DepBancario,     F::PIX,          F::TransfCartDigi,
                               F::FidelidadeCred,  F::CredLoja,        F::Cashback,     F::ConexaoItau};

// These five lines are shown from the start and keep their places. ProcShow skips them when it
// arranges the active forms, and it relies on the cash line being among them, since that line is
// its anchor.
bool sempreVisivel(F f)
{
    return f == F::Dinheiro || f == F::Cheque || f == F::Credito || f == F::Debito || f == F::Prazo;
}

// The forms whose description goes to the information button's list.
bool listadaJaLancada(F f)
{
    // Forms that fall to the default, such as cash, cheque, Outros and Cashback, add nothing to
    // m_jaLancados even when they are active.
    switch (f) {
    case F::Credito:
    case F::Debito:
    case F::Prazo:
    case F::MercadoPago:
    case F::Bancryp:
    case F::Shipay:
    case F::DepBancario:
    case F::PIX:
    case F::TransfCartDigi:
    case F::FidelidadeCred:
    case F::CredLoja:
    case F::ConexaoItau:
        return true;
    default:
        return false;
    }
}

QString tela(Currency v)
{
    return platform::FormatFloat(QStringLiteral("###,###,##0.00"), v);
}

QString resumo(Currency v)
{
    return platform::FormatFloat(QStringLiteral("##,##0.00"), v);
}

// The first text is a key: criaTela builds the label names and the m_cegas keys from it. The order
// of the rows is also fixed, because preencheCega pairs them by index with its two arrays of
// amounts. A new kind needs a row here, an entry in both arrays and a higher bound in both loops.
const char *const kCegas[][2] = {{"Dinheiro", "Dinheiro R$"},
                                 {"Cheque", "Cheque"},
                                 {"CartaoCredito", "Cartão de crédito"},
                                 {"CartaoDebito", "Cartão de débito"},
                                 {"PIX", "PIX"}};

} // namespace

// The order of the body matters. The parameters and options come first because criaTela uses them
// for the blind group and the note on untransmitted invoices, the size is set before it because
// the positions are computed from width() and height(), and LimpaValores comes last because it
// writes to labels that must exist. No amounts are read here; that waits for ProcShow.
TFormFechamentoDeCaixa::TFormFechamentoDeCaixa(platform::db::Connection &conexao, int idFuncionario,
                                               const QString &nomeFuncionario, int iCaixaCons,
                                               const QString &arquivoEstacao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao), iCaixa(iCaixaCons), m_idFuncionario(idFuncionario),
      m_nomeFuncionario(nomeFuncionario), m_arquivoEstacao(arquivoEstacao)
{
    // Only a capital "S", after trimming, switches a parameter on; an empty value or any other
    // text leaves it off.
    auto sim = [&](const char *chave) {
        return shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed() == QLatin1String("S");
    };
    m_caixaCego = sim("NFCE_FECHAMENTO_CAIXA_CEGAS");
    m_mostraCegas = sim("NFCE_MOSTRAR_CAIXA_CEGAS");
    m_imprimeCegas = sim("NFCE_IMPRIMIR_CAIXA_CEGAS");
    m_opcoes = TOpcoesFechamento::DosParametros(conexao);
    setObjectName(QStringLiteral("FormFechamentoDeCaixa"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    setFixedSize(600, 740);
    criaTela();
    LimpaValores();
}

// Builds one caption and value row and appends it to the layout of `dono`, which must therefore
// have its layout set before the call. The widgets belong to their Qt parents, so the returned
// Linha only holds pointers and frees nothing.
TFormFechamentoDeCaixa::Linha TFormFechamentoDeCaixa::criaLinha(QWidget *dono, const QString &nome,
                                                                const QString &legenda)
{
    Linha l;
    l.linha = new QWidget(dono);
    auto *h = new QHBoxLayout(l.linha);
    h->setContentsMargins(4, 0, 4, 0);
    l.legenda = new QLabel(legenda, l.linha);
    l.legenda->setObjectName(QStringLiteral("lbl") + nome);
    l.valor = new QLabel(l.linha);
    l.valor->setObjectName(QStringLiteral("vlr") + nome);
    l.valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l.valor->setMinimumWidth(140);
    h->addWidget(l.legenda, 1);
    h->addWidget(l.valor);
    l.linha->setFixedHeight(24);
    dono->layout()->addWidget(l.linha);
    return l;
}

void TFormFechamentoDeCaixa::criaTela()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ScrollBox1"));
    // In the 600 pixel wide form the area is 532 wide and ends at x = 548, which leaves room for
    // btnInfo at x = 555.
    area->setGeometry(16, 46, width() - 32 - 36, 400);
    area->setWidgetResizable(true);
    auto *conteudo = new QWidget(area);
    auto *v = new QVBoxLayout(conteudo);
    v->setSpacing(0);
    // The screen order comes from this array, not from m_formas, which is a map sorted by the
    // enum's value. Every form gets its line now, and ProcShow later moves and shows the active
    // ones.
    for (F f : kLinhasFormas) {
        Linha l = criaLinha(conteudo, CampoForma(f), LegendaForma(f));
        l.linha->setVisible(sempreVisivel(f));
        // Only captions of forms that can be switched off get the hand cursor and the event
        // filter, so clicks on the other captions never reach AlternaForma.
        if (FormaDesligavel(f)) {
            l.legenda->setCursor(Qt::PointingHandCursor);
            l.legenda->installEventFilter(this);
        }
        m_formas[f] = l;
    }
    for (const auto &r : kResumo)
        m_resumo[QString::fromLatin1(r[0])] =
            criaLinha(conteudo, QString::fromLatin1(r[0]), QString::fromUtf8(r[1]));
    // The line is still created so that preencheTela finds a label for this amount.
    m_resumo[QStringLiteral("Desconsiderados")].linha->hide();
    v->addStretch(1);
    area->setWidget(conteudo);

    auto *totais = new QWidget(this);
    totais->setGeometry(16, 450, width() - 32, 64);
    auto *g = new QGridLayout(totais);
    g->setContentsMargins(4, 0, 4, 0);
    // Adds a read-only bold field to the totals grid and returns it, so that preencheTela can fill
    // it through the member pointer.
    auto total = [&](const char *nome, const char *legenda, int linha) {
        auto *e = new QLineEdit(totais);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = e->font();
        f.setBold(true);
        f.setPointSize(12);
        e->setFont(f);
        g->addWidget(new QLabel(QString::fromUtf8(legenda), totais), linha, 0);
        g->addWidget(e, linha, 1);
        return e;
    };
    EditTotalCaixa = total("EditTotalCaixa", "( = ) Total na Gaveta R$", 0);
    EditTotalCaixaGeral = total("EditTotalCaixaGeral", "( = ) Total de Entrada no Caixa Geral R$", 1);
    EditTotalCaixaGeral->setToolTip(QStringLiteral("Total na gaveta menos valor de abertura de caixa"));

    gbCego = new QGroupBox(QStringLiteral("Fechamento as Cegas"), this);
    gbCego->setObjectName(QStringLiteral("gbCego"));
    gbCego->setGeometry(16, 518, width() - 32, 120);
    // Each kind, its count and its difference.
    auto *gc = new QGridLayout(gbCego);
    gc->setContentsMargins(6, 2, 6, 2);
    gc->setVerticalSpacing(0);
    gc->addWidget(new QLabel(QStringLiteral("Contado"), gbCego), 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Diferença"), gbCego), 0, 2);
    // Grid row 0 holds the headings, so kind i goes to row i + 1. The map key and the object name
    // of the difference differ: for PIX the key is "DiferencaPIX" and the object is
    // "DiferencaPIXCego".
    for (int i = 0; i < 5; ++i) {
        const QString nome = QString::fromLatin1(kCegas[i][0]);
        gc->addWidget(new QLabel(QString::fromUtf8(kCegas[i][1]), gbCego), i + 1, 0);
        auto *contado = new QLabel(gbCego);
        contado->setObjectName(QStringLiteral("Cego") + nome);
        contado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        contado->setMinimumWidth(120);
        auto *diferenca = new QLabel(gbCego);
        diferenca->setObjectName(QStringLiteral("Diferenca") + nome + QStringLiteral("Cego"));
        diferenca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        diferenca->setMinimumWidth(120);
        gc->addWidget(contado, i + 1, 1);
        gc->addWidget(diferenca, i + 1, 2);
        m_cegas[QStringLiteral("Cego") + nome] = contado;
        m_cegas[QStringLiteral("Diferenca") + nome] = diferenca;
    }
    gbCego->setVisible(m_caixaCego);

    // The text is chosen once from the options read in the constructor, so it has to agree with
    // the consideraPendentes that CalculaFechamento receives in the same m_opcoes.
    lblInfoNaoTransmitidas = new QLabel(
        m_opcoes.consideraPendentes
            ? QStringLiteral(
                  "* Notas fiscais não transmitidas também são consideradas no fechamento de caixa, "
                  "exceto as clonadas que ainda não foram alteradas")
            : QStringLiteral(
                  "* Notas fiscais não transmitidas não serão consideradas no fechamento de caixa"),
        this);
    lblInfoNaoTransmitidas->setObjectName(QStringLiteral("lblInfoNaoTransmitidas"));
    lblInfoNaoTransmitidas->setWordWrap(true);
    lblInfoNaoTransmitidas->setGeometry(16, 660, 560, 30);
    // The %s is a placeholder that ProcShow replaces with the descriptions; until then the label
    // stays hidden.
    lblAvisoOutros = new QLabel(QStringLiteral("Somando valores de %s*"), this);
    lblAvisoOutros->setObjectName(QStringLiteral("lblAvisoOutros"));
    lblAvisoOutros->setGeometry(16, 640, 560, 18);
    lblAvisoOutros->hide();

    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setText(QStringLiteral("F3 - Processar"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // With 105 pixels reserved for each button, cancel starts at x = 366 and OK at x = 479, both
    // at y = 697. The print button's place below is provisional, as showEvent moves it again.
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    btnImprimirPorData = new QPushButton(QStringLiteral("Imprimir Caixa Por Data"), this);
    btnImprimirPorData->setObjectName(QStringLiteral("btnImprimirPorData"));
    btnImprimirPorData->setGeometry(width() - 2 * 105 - 24 - 170, height() - 29 - 14, 160, 29);
    btnInfo = new QPushButton(QStringLiteral("?"), this);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    btnInfo->setGeometry(width() - 16 - 29, 46, 29, 26);
    connect(btnOk, &QPushButton::clicked, this, &TFormFechamentoDeCaixa::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnImprimirPorData, &QPushButton::clicked, this,
            &TFormFechamentoDeCaixa::btnImprimirPorDataClick);
    connect(btnInfo, &QPushButton::clicked, this, &TFormFechamentoDeCaixa::btnInfoClick);
}

// Loads the amounts on the first normal showing. A blind closing is left out because its caller
// runs ProcShow itself. A movement already loaded, or a disabled OK button after the "already
// closed" message, keeps a later show event from loading or warning again.
void TFormFechamentoDeCaixa::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    // Beside the cancel button as the base form widened it to its caption.
    btnImprimirPorData->move(btnSair->x() - 10 - btnImprimirPorData->width(), btnImprimirPorData->y());
    if (!m_caixaCego && !bPorPeriodo && m_totais.movimento == 0 && btnOk->isEnabled())
        ProcShow();
}

// Prepares the form for the register: arranges the lines of the active payment forms, builds the
// information list and the notice of summed forms, checks that there is an open movement, and then
// has CalculaFechamento fill in the amounts. The blind comparison comes after that because it
// reads m_totais.
void TFormFechamentoDeCaixa::ProcShow()
{
    m_jaLancados.clear();
    QStringList somados;
    QWidget *caixa = m_formas[F::Dinheiro].linha;
    auto *linhas = static_cast<QVBoxLayout *>(caixa->parentWidget()->layout());
    // The cash line is at index 4, so the first active voucher goes to index 5 and the next to 6.
    // A line being moved sits at or after its new place, so taking it out does not shift the
    // anchor.
    int posicao = linhas->indexOf(caixa);
    for (const TFormaAtivaFechamento &ativa : TConsultasFechamento(m_conexao).FormasAtivas()) {
        const QString &descricao = ativa.descricao;
        const F f = ativa.forma;
        auto linha = m_formas.find(f);
        if (linha != m_formas.end() && !sempreVisivel(f)) {
            // Each one 24 pixels under the one before, the first under the cash line.
            linhas->removeWidget(linha->second.linha);
            linhas->insertWidget(++posicao, linha->second.linha);
            linha->second.linha->show();
        }
        if (listadaJaLancada(f))
            m_jaLancados += descricao + QLatin1Char('\n');
        if (f == F::Outros || f == F::Cashback)
            somados << descricao;
    }
    // Puts the accents back in the whole list at once, whatever the case of the stored text:
    // "CARTAO DE CREDITO" becomes "Cartão DE Crédito".
    for (const auto &[de, para] :
         {std::pair{"Cartao", "Cartão"}, {"Credito", "Crédito"}, {"Debito", "Débito"}})
        m_jaLancados.replace(
            QRegularExpression(QString::fromUtf8(de), QRegularExpression::CaseInsensitiveOption),
            QString::fromUtf8(para));
    // The last description is taken off to be joined with " e ": one name stands alone, two give
    // "A e B" and three give "A, B e C".
    if (!somados.isEmpty()) {
        const QString ultimo = somados.takeLast();
        const QString lista =
            somados.isEmpty() ? ultimo : somados.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
        // Starts from the full literal and not from the label's text, so the placeholder is there
        // again if ProcShow runs a second time.
        lblAvisoOutros->setText(QStringLiteral("Somando valores de %s*").replace(QLatin1String("%s"), lista));
        lblAvisoOutros->show();
    }
    // When the form is only shown after a blind closing, this lookup is skipped: iPDVMov stays as
    // it was and the OK button stays enabled, which btnOkClick needs to reach sucesso.
    if (!bMostraTela) {
        iPDVMov = TPdv::CaixaAberto(iCaixa, &m_conexao);
        if (iPDVMov == 0) {
            shared::MostraMensagem(QStringLiteral("Caixa já encerrado!"), platform::MessageKind::Information);
            btnOk->setEnabled(false);
        }
    }
    CalculaFechamento(iCaixa);
    if (m_caixaCego)
        preencheCega();
    if (m_mostraCegas)
        btnSair->hide();
}

// The argument has two meanings, decided by iIDCaixa. While it is 0, a 3 means register 3 and its
// open movement is looked up; once a reprint has set it, the argument is the movement's id and is
// used directly. iIDCaixa must therefore be set before the call.
void TFormFechamentoDeCaixa::CalculaFechamento(int caixaOuMovimento)
{
    const int movimento = iIDCaixa != 0 ? caixaOuMovimento : TPdv::CaixaAberto(caixaOuMovimento, &m_conexao);
    // The pos:: qualifier is needed because the member of the same name hides the free function.
    m_totais = pos::CalculaFechamento(m_conexao, movimento, m_opcoes);
    preencheTela();
}

// Copies m_totais to the labels and computes nothing itself, so it must run after each change of
// the totals. Hidden lines are filled too, and are right as soon as they are shown.
void TFormFechamentoDeCaixa::preencheTela()
{
    for (auto &[f, l] : m_formas)
        l.valor->setText(tela(m_totais.forma(f)));
    // The name must be one of the kResumo keys: operator[] would add an empty Linha for an unknown
    // one, and its null `valor` would then be dereferenced.
    auto poe = [&](const char *nome, Currency v) {
        m_resumo[QString::fromLatin1(nome)].valor->setText(resumo(v));
    };
    poe("Abertura", m_totais.Abertura);
    poe("TotalVendas", m_totais.TotalVendas());
    poe("JaLancados", m_totais.cTotalJaLancado);
    poe("Desconsiderados", m_totais.cTotalDesconsiderado);
    poe("Recebimentos", m_totais.Recebimentos);
    poe("RecBancos", m_totais.RecBancos);
    poe("RecCredito", m_totais.RecCredito);
    poe("Saques", m_totais.cTotalSaque);
    poe("Sangria", m_totais.Sangria);
    poe("Suprimento", m_totais.Suprimento);
    poe("TrocoCredito", m_totais.cValorTrocoCredito);
    EditTotalCaixa->setText(resumo(m_totais.TotalGaveta()));
    EditTotalCaixaGeral->setText(resumo(m_totais.TotalCaixaGeral()));
}

// Compares the blind counts with the amounts in m_totais, so CalculaFechamento has to run first.
// Both arrays follow the order of kCegas: cash, cheque, credit, debit, PIX.
void TFormFechamentoDeCaixa::preencheCega()
{
    const TTotaisFechamento &t = m_totais;
    const Currency contados[] = {contagem.cFechamentoCego, contagem.cFechamentoCegoCheque,
                                 contagem.cFechamentoCegoCartaoCredito, contagem.cFechamentoCegoCartaoDebito,
                                 contagem.cFechamentoCegoPIX};
    // Only cash takes in the drawer's movements; the other kinds are compared with their form's
    // total alone. With 100.00 in cash sales, 50.00 of opening, a Sangria of 30.00 and the rest
    // zero, 120.00 is expected.
    const Currency esperados[] = {
        t.forma(F::Dinheiro) + t.Abertura + t.Suprimento + t.Recebimentos + t.cValorTrocoCredito - t.Sangria,
        t.forma(F::Cheque), t.forma(F::Credito), t.forma(F::Debito), t.forma(F::PIX)};
    for (int i = 0; i < 5; ++i) {
        const QString nome = QString::fromLatin1(kCegas[i][0]);
        // A shortage is negative and a surplus positive: 115.00 counted against 120.00 expected
        // shows -5.00. Either one turns red, and an exact count clears the colour.
        const Currency diferenca = contados[i] - esperados[i];
        m_cegas[QStringLiteral("Cego") + nome]->setText(
            platform::FormatFloat(QStringLiteral("0.00"), contados[i]));
        QLabel *d = m_cegas[QStringLiteral("Diferenca") + nome];
        d->setText(platform::FormatFloat(QStringLiteral("0.00"), diferenca));
        d->setStyleSheet(diferenca != Currency() ? QStringLiteral("color: red;") : QString());
    }
    gbCego->show();
}

// Zeroes only what is displayed. m_totais keeps its amounts until the next calculation replaces
// them.
void TFormFechamentoDeCaixa::LimpaValores()
{
    for (auto &[f, l] : m_formas)
        l.valor->setText(resumo(Currency()));
    for (auto &[n, l] : m_resumo)
        l.valor->setText(resumo(Currency()));
    EditTotalCaixa->setText(resumo(Currency()));
    EditTotalCaixaGeral->setText(resumo(Currency()));
}

// Flips the form in m_opcoes.desligadas and calculates again. processa hands the same m_opcoes to
// GravaFechamento, so a form switched off on the screen is also off in the closing that is saved.
void TFormFechamentoDeCaixa::AlternaForma(TFormaFechamento forma)
{
    if (!FormaDesligavel(forma))
        return;
    // Read before the set changes, because the same answer then chooses both the insertion or
    // removal and the caption's colour.
    const bool desligar = !m_opcoes.desligadas.count(forma);
    if (desligar)
        m_opcoes.desligadas.insert(forma);
    else
        m_opcoes.desligadas.erase(forma);
    m_formas[forma].legenda->setStyleSheet(desligar ? QStringLiteral("color: silver;") : QString());
    CalculaFechamento(iCaixa);
}

// A release over a caption that can be switched off toggles its form and is consumed by returning
// true. Everything else goes on to the base form, which may have filters of its own.
bool TFormFechamentoDeCaixa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease)
        for (auto &[f, l] : m_formas)
            if (objeto == l.legenda && FormaDesligavel(f)) {
                AlternaForma(f);
                return true;
            }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

// The list is built by ProcShow and is empty until that has run.
void TFormFechamentoDeCaixa::btnInfoClick()
{
    shared::MostraMensagem(m_jaLancados, platform::MessageKind::Information);
}

} // namespace tavil::pos
