/*
 * Builds a message box from a set of button flags, runs it and translates the button pressed into
 * a modal result. One table drives it: its rows give each flag a caption, a result and a role, and
 * their order decides which caption of the caller goes to which button. The result travels on the
 * button itself as a property and is read back after the dialog closes.
 */
#include "shared/routines/ui/custom_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/modal_result.h"
#include "shared/routines/ui/informacoes.h"

namespace tavil::shared {

namespace {

struct BotaoPadrao
{
    int botao;
    const char *legenda;
    int resultado;
    QMessageBox::ButtonRole papel;
};

using namespace platform::ui;

// The row order is the creation order, so moving a row would hand the captions in `legendas` to
// other buttons.
const BotaoPadrao kBotoes[] = {
    {mbYes, "&Sim", mrYes, QMessageBox::YesRole},
    {mbNo, "&Não", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "Cancelar", mrCancel, QMessageBox::RejectRole},
    {mbAbort, "&Abortar", mrAbort, QMessageBox::RejectRole},
    {mbRetry, "&Repetir", mrRetry, QMessageBox::AcceptRole},
    {mbIgnore, "&Ignorar", mrIgnore, QMessageBox::AcceptRole},
    {mbAll, "&Todos", mrAll, QMessageBox::AcceptRole},
    {mbNoToAll, "N&ão para todos", mrNoToAll, QMessageBox::NoRole},
    {mbYesToAll, "Sim p&ara todos", mrYesToAll, QMessageBox::YesRole},
    {mbHelp, "A&juda", mrHelp, QMessageBox::HelpRole},
    {mbClose, "&Fechar", mrClose, QMessageBox::RejectRole},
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
    // Reached by mtCustom, and by a value outside the enum.
    return QApplication::applicationName();
}

QMessageBox::Icon iconeDoTipo(TMsgDlgType tipo)
{
    switch (tipo) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int DialogoPersonalizado(const QString &mensagem, TMsgDlgType tipo, int botoes, const QString &titulo,
                         const QStringList &legendas)
{
    QMessageBox dialogo(QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("DialogoPersonalizado"));
    dialogo.setIcon(iconeDoTipo(tipo));
    dialogo.setText(LinhasParaExibicao(mensagem));
    dialogo.setWindowTitle(titulo.trimmed().isEmpty() ? tituloDoTipo(tipo) : titulo);

    QPushButton *padrao = nullptr;
    QPushButton *escape = nullptr;
    QPushButton *primeiro = nullptr;
    int criados = 0;
    for (const BotaoPadrao &b : kBotoes) {
        if (!(botoes & b.botao))
            continue;
        // With mbOK | mbCancel and the single caption "Comprar", OK shows "Comprar" and Cancel
        // keeps "Cancelar".
        const QString legenda =
            criados < legendas.size() ? legendas.at(criados) : QString::fromUtf8(b.legenda);
        QPushButton *botao = dialogo.addButton(legenda, b.papel);
        // For buttons added with their own captions the return value of exec() is not a usable
        // result, so the result is stored on the button.
        botao->setProperty("ModalResult", b.resultado);
        ++criados;
        if (!primeiro)
            primeiro = botao;
        // The first match stays: with both Yes and OK present, Yes is the default because its row
        // comes first.
        if ((b.botao == mbOK || b.botao == mbYes) && !padrao)
            padrao = botao;
        // Cancel takes Esc from No whenever both exist. No is created earlier and holds it only
        // until Cancel appears.
        if (b.botao == mbCancel)
            escape = botao;
        else if (b.botao == mbNo && (!escape || escape->property("ModalResult").toInt() != mrCancel))
            escape = botao;
    }
    // No known flag was given: a lone OK keeps the dialog closable. It has no "ModalResult"
    // property, which is why the last line answers mrOk for it.
    if (!primeiro)
        primeiro = padrao = dialogo.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    dialogo.setDefaultButton(padrao ? padrao : primeiro);
    if (escape)
        dialogo.setEscapeButton(escape);

    dialogo.exec();
    const auto *clicado = dialogo.clickedButton();
    if (!clicado)
        return mrCancel;
    const QVariant resultado = clicado->property("ModalResult");
    return resultado.isValid() ? resultado.toInt() : mrOk;
}

} // namespace tavil::shared
