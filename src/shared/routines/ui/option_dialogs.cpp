/*
 * Builds message dialogs by hand, without a layout, in two passes. CriaDialogoMensagem places
 * icon, text and buttons and gives each button its modal result as a property; PreparaDialogo
 * finds the buttons again, reads that property to caption them and choose the default, and gives
 * them one width. DialogoMensagem reads the same property to decide how Esc closes.
 * MensagemComOpcaoNaoMostrar runs both passes and adds a check box. The kBotoes table ties button
 * kinds, modal results and captions together.
 */
#include "shared/routines/ui/option_dialogs.h"

#include <stdexcept>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/modal_result.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/informacoes.h"

namespace tavil::shared {

namespace {

using namespace platform::ui;

struct Botao
{
    TMsgDlgBtn botao;
    int resultado;
    const char *legenda;
};

// In the order the dialog creates its buttons.
const Botao kBotoes[] = {
    {mbYes, mrYes, "&Sim"},
    {mbNo, mrNo, "&Não"},
    {mbOK, mrOk, "OK"},
    {mbCancel, mrCancel, "Cancelar"},
    {mbAbort, mrAbort, "&Abortar"},
    {mbRetry, mrRetry, "&Retentar"},
    {mbIgnore, mrIgnore, "&Ignorar"},
    {mbAll, mrAll, "&Todos"},
    {mbNoToAll, mrNoToAll, "Não para Todos"},
    {mbYesToAll, mrYesToAll, "Sim para Todos"},
    {mbHelp, 0, "&Ajuda"},
    {mbClose, mrClose, "&Fechar"},
};

// The captions of the dialog as created, before PreparaDialogo relabels it.
const char *const kLegendasOriginais[] = {"&Yes",    "&No",  "OK",         "Cancel",      "&Abort", "&Retry",
                                          "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help",  "&Close"};

constexpr int kLarguraBotao = 75;
constexpr int kAlturaBotao = 25;
constexpr int kEspacoBotoes = 8;

QString semAtalho(QString texto)
{
    // A doubled "&" stands for a literal one, so it is parked as "\x01" while the single ones go:
    // "A&&B" becomes "A&B", "&Sim" becomes "Sim".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texto;
}

QList<QPushButton *> botoesDe(QDialog *d)
{
    return d->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Esc closes as the Cancel button, else No, else OK would.
class DialogoMensagem : public QDialog
{
public:
    using QDialog::QDialog;
    // With Yes and No the result is mrNo. When none of the three buttons exists nothing is closed,
    // so the user has to pick a button; QDialog sends the title bar's close here as well.
    void reject() override
    {
        for (int r : {int(mrCancel), int(mrNo), int(mrOk)})
            for (QPushButton *b : botoesDe(this))
                if (b->property("ModalResult").toInt() == r) {
                    done(r);
                    return;
                }
    }
};

QString tituloDoTipo(TMsgDlgType tipo)
{
    switch (tipo) {
    case mtWarning:
        return QStringLiteral("Aviso");
    case mtError:
        return QStringLiteral("Erro");
    case mtInformation:
        return QStringLiteral("Informação");
    case mtConfirmation:
        return QStringLiteral("Confirmação");
    case mtCustom:
        break;
    }
    return QApplication::applicationName();
}

QStyle::StandardPixmap iconeDoTipo(TMsgDlgType tipo)
{
    switch (tipo) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

} // namespace

TMsgDlgBtn ModalResultToBtn(int modalResult)
{
    for (const Botao &b : kBotoes)
        if (b.resultado == modalResult)
            return b.botao;
    throw std::logic_error("ModalResultToBtn: unknown modalresult " + std::to_string(modalResult));
}

QString LegendaBotaoDialogo(TMsgDlgBtn botao)
{
    for (const Botao &b : kBotoes)
        if (b.botao == botao)
            return QString::fromUtf8(b.legenda);
    return {};
}

int ResultadoBotaoDialogo(TMsgDlgBtn botao)
{
    for (const Botao &b : kBotoes)
        if (b.botao == botao)
            return b.resultado;
    return 0;
}

QDialog *CriaDialogoMensagem(const QString &mensagem, TMsgDlgType tipo, int botoes)
{
    auto *d = new DialogoMensagem(QApplication::activeWindow());
    d->setObjectName(QStringLiteral("DialogoMensagem"));
    d->setWindowTitle(tituloDoTipo(tipo));
    int x = 16;
    if (tipo != mtCustom) {
        auto *icone = new QLabel(d);
        icone->setObjectName(QStringLiteral("Image"));
        icone->setPixmap(d->style()->standardIcon(iconeDoTipo(tipo)).pixmap(32, 32));
        icone->setGeometry(16, 16, 32, 32);
        x = 16 + 32 + 16;
    }
    auto *texto = new QLabel(LinhasParaExibicao(mensagem), d);
    texto->setObjectName(QStringLiteral("Message"));
    texto->setWordWrap(false);
    const QSize tamTexto = texto->sizeHint();
    texto->setGeometry(x, 16, tamTexto.width(), tamTexto.height());
    // A text 20 high beside the icon gives 16 + 32 + 16 = 64; without an icon, 16 + 20 + 16 = 52.
    const int topoBotoes = 16 + std::max(tamTexto.height(), tipo != mtCustom ? 32 : 0) + 16;

    QList<QPushButton *> criados;
    for (int i = 0; i < int(std::size(kBotoes)); ++i) {
        const Botao &b = kBotoes[i];
        if (!(botoes & b.botao))
            continue;
        // kLegendasOriginais is read with the index of kBotoes, so both tables must keep the same
        // order and length.
        auto *botao = new QPushButton(QString::fromLatin1(kLegendasOriginais[i]), d);
        // Auto-default, which push buttons in a dialog have from the start, would let another
        // button become the default as the focus moves.
        botao->setAutoDefault(false);
        botao->setProperty("ModalResult", b.resultado);
        if (b.botao == mbHelp) {
            // there is no help system: the button stays, disabled
            botao->setEnabled(false);
            botao->setToolTip(kTextoNaoDisponivel);
        } else {
            const int resultado = b.resultado;
            QObject::connect(botao, &QPushButton::clicked, d, [d, resultado] { d->done(resultado); });
        }
        criados << botao;
    }
    const int n = int(criados.size());
    // Three buttons take 3 * 75 + 2 * 8 = 241; with 32 for the margins the dialog is at least 273
    // wide, and at that width the first button starts at 16. With no buttons, std::max keeps the
    // gap from being negative.
    const int larguraBotoes = n * kLarguraBotao + std::max(n - 1, 0) * kEspacoBotoes;
    const int largura = std::max(x + tamTexto.width() + 16, larguraBotoes + 32);
    int esquerda = (largura - larguraBotoes) / 2;
    for (QPushButton *b : criados) {
        b->setGeometry(esquerda, topoBotoes, kLarguraBotao, kAlturaBotao);
        esquerda += kLarguraBotao + kEspacoBotoes;
    }
    d->resize(largura, topoBotoes + kAlturaBotao + 12);
    return d;
}

void PreparaDialogo(QDialog *dialogo, const QString &titulo, int contextoAjuda, int resultadoPadrao)
{
    if (!titulo.isEmpty())
        dialogo->setWindowTitle(titulo);
    dialogo->setProperty("HelpContext", contextoAjuda);
    QList<QPushButton *> botoes = botoesDe(dialogo);
    for (QPushButton *b : botoes) {
        // A push button without the property reads as 0, which is Help's result, and gets its
        // caption; any other value outside the table makes ModalResultToBtn throw.
        const int resultado = b->property("ModalResult").toInt();
        const bool padrao = resultado == resultadoPadrao;
        b->setDefault(padrao);
        if (padrao)
            b->setFocus();
        b->setText(LegendaBotaoDialogo(ModalResultToBtn(resultado)));
    }
    if (botoes.isEmpty())
        return;
    // Creation order need not be screen order; the gap and the new positions below are worked out
    // from left to right.
    std::sort(botoes.begin(), botoes.end(),
              [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
    const QFontMetrics medida(dialogo->font());
    int largura = botoes.first()->width();
    for (const QPushButton *b : botoes)
        largura = std::max(largura, medida.horizontalAdvance(semAtalho(b->text())) + 16);
    // Buttons 75 wide at x 16 and 99 give a gap of 99 - 16 - 75 = 8.
    const int espaco = botoes.size() > 1 ? botoes[1]->x() - botoes[0]->x() - botoes[0]->width() : 0;
    const int n = int(botoes.size());
    int inicio = (dialogo->width() - (n * largura + (n - 1) * espaco)) / 2;
    // In a dialog 273 wide, three buttons of 106 with gaps of 8 need 334, so inicio is -30: the
    // width becomes 273 + 60 + 16 = 349 and the buttons run from 8 to 342.
    if (inicio < 0) {
        dialogo->resize(dialogo->width() + 2 * -inicio + 16, dialogo->height());
        inicio = 8;
    }
    for (QPushButton *b : botoes) {
        b->setGeometry(inicio, b->y(), largura, b->height());
        inicio += largura + espaco;
    }
}

int MensagemComOpcaoNaoMostrar(const QString &titulo, const QString &mensagem, TMsgDlgType tipo, int botoes,
                               int resultadoPadrao, int contextoAjuda, bool &naoMostrar)
{
    if (naoMostrar)
        return resultadoPadrao;
    std::unique_ptr<QDialog> dialogo(CriaDialogoMensagem(mensagem, tipo, botoes));
    auto *caixa = new QCheckBox(QStringLiteral("Não mostrar esta mensagem novamente"), dialogo.get());
    caixa->setObjectName(QStringLiteral("chkNaoMostrar"));
    caixa->setChecked(false);
    // a narrow dialog grows first so that the box's caption is read whole
    if (dialogo->width() - 32 < caixa->sizeHint().width())
        dialogo->resize(caixa->sizeHint().width() + 32, dialogo->height());
    // Runs after the widening, since it centres the buttons on the current width, and before the
    // box is placed, since it can widen the dialog again.
    PreparaDialogo(dialogo.get(), titulo, contextoAjuda, resultadoPadrao);
    const int altura = caixa->sizeHint().height();
    // The old height is the box's top: in a dialog 101 high, a box of 20 sits at 101 and the
    // dialog grows to 129.
    caixa->setGeometry(16, dialogo->height(), dialogo->width() - 32, altura);
    dialogo->resize(dialogo->width(), dialogo->height() + altura + 8);
    const int resultado = dialogo->exec();
    // Read however the dialog was closed, so a tick counts with Cancel or Esc too.
    naoMostrar = caixa->isChecked();
    return resultado;
}

} // namespace tavil::shared
