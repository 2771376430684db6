// Santa Catarina's first fiscal document of the day: the E1 and E2 stock registers brought up to date, with
// the wait popup's progress, before F2 opens the sale.
#include "pos/sale/ui/main_screen.h"

#include <QApplication>
#include <QPointer>

#include <exception>

#include "pos/sale/first_fiscal_document.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

bool TFormPrincipal::Func_AtualizaEstoquePrimeiroDocumentoFiscal(int /*idIfs*/)
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    QPointer<shared::TFormAguarde> aguarde;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!PrecisaAtualizarEstoquePAF(conexao)) {
            QApplication::restoreOverrideCursor();
            return false;
        }
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(
            QStringLiteral("Você está emitindo o primeiro documento fiscal do dia.\r\rÉ necessária a atualização "
                           "de algumas tabelas do sistema para que seja possível atender a especificação de "
                           "requisitos do PAF-NFCe. \r\rEsse processo pode levar alguns minutos."),
            platform::MessageKind::Warning);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QDateTime agora = m_ganchos.agora ? m_ganchos.agora() : QDateTime::currentDateTime();
        AtualizaEstoquePAF(conexao, {TEmitente::CNPJ, TEmitente::INSC_ESTAD, TEmitente::INSC_MUNIC, TEmitente::NOME},
                           agora, [&](int feito, int total) {
                               shared::MostraAguardeEm(aguarde, total, QStringLiteral("Atualizando o estoque"),
                                                       aguarde != nullptr, false);
                               if (feito % 500 == 0)
                                   QApplication::processEvents();
                           });
        shared::LiberaComponente(aguarde);
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(QStringLiteral("Atualização das tabelas realizada com sucesso."),
                               platform::MessageKind::Information);
    } catch (const std::exception &e) {
        shared::LiberaComponente(aguarde);
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(QString::fromUtf8(e.what()).replace(QStringLiteral("[n]"), QStringLiteral("\r")),
                               platform::MessageKind::Information);
    }
    return false;
}

} // namespace tavil::pos
