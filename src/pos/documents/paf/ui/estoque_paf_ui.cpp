/*
 * Checks whether the stock tables need the day's update and, if so, warns the user, runs it under
 * a wait popup and reports the outcome. The wait cursor is set only around the database work and
 * taken off before a message box opens.
 */
#include "pos/documents/paf/ui/estoque_paf_ui.h"

#include <QApplication>
#include <QPointer>

#include <exception>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

bool AtualizaEstoquePrimeiroDocumentoFiscal(platform::db::Connection &conexao, const TEmpresaE1 &empresa,
                                            const QDateTime &agora)
{
    // Declared outside the try so that the catch block can still release the popup. The guarded
    // pointer turns null by itself if the popup is destroyed elsewhere.
    QPointer<shared::TFormAguarde> aguarde;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool precisa = PrecisaAtualizarEstoquePAF(conexao);
        QApplication::restoreOverrideCursor();
        if (!precisa)
            return false;
        shared::MostraMensagem(
            QStringLiteral(
                "Você está emitindo o primeiro documento fiscal do dia.\r\rÉ necessária a atualização "
                "de algumas tabelas do sistema para que seja possível atender a especificação de "
                "requisitos do PAF-NFCe. \r\rEsse processo pode levar alguns minutos."),
            platform::MessageKind::Warning);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The callback ignores the count of finished products and passes only the total. The flag
        // is false on the first call, while no popup exists, and true once there is one.
        AtualizaEstoquePAF(conexao, empresa, agora, [&](int /*feito*/, int total) {
            shared::MostraAguardeEm(aguarde, total, QStringLiteral("Atualizando o estoque"),
                                    aguarde != nullptr, false);
            QApplication::processEvents(); // between products, so the screen stays responsive
        });
        shared::LiberaComponente(aguarde);
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(QStringLiteral("Atualização das tabelas realizada com sucesso."),
                               platform::MessageKind::Information);
    } catch (const std::exception &e) {
        shared::LiberaComponente(aguarde);
        // The exception may come with the wait cursor set or already restored, so the loop pops
        // until none is left; a single restore would not fit both cases.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        shared::MostraMensagem(
            QString::fromUtf8(e.what()).replace(QStringLiteral("[n]"), QStringLiteral("\r")),
            platform::MessageKind::Information);
    }
    return false;
}

} // namespace tavil::pos
