/*
 * Turns the prescription held in m_atual into a receipt, on paper, on screen or as an e-mail
 * attachment. Both actions stop at once when its id is 0, and both read the same station setting,
 * where a number above 0 selects the roll layout and anything else the A4 form. The receipt
 * functions get the connection and the id, not the screen's fields, so values typed but not yet
 * stored are not passed to them. Mailing builds the PDF first and looks up the customer's address
 * afterwards.
 */
#include "backoffice/registrations/customers/ui/prescriptions_tab.h"

#include <QDir>
#include <QFileInfo>

#include "backoffice/registrations/customers/leitura_cliente.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

// The prescription's printing and its e-mail.
namespace tavil::backoffice {

void TframeReceitas::btnImprimirClick()
{
    if (m_atual.idOticaReceita == 0)
        return;
    const int impressora = shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("Receita"),
                                                  QStringLiteral("Impressora"), 3, 0)
                               .toInt();
    // The default 0, or text that is not a number, falls through to the A4 preview.
    if (impressora > 0) {
        // the roll printer N of the station: "Impressora NN", its queue and left margin, no dialog
        const QString secao = QStringLiteral("Impressora %1").arg(impressora, 2, 10, QLatin1Char('0'));
        // The number is padded to two digits: 3 reads section "Impressora 03", 12 reads
        // "Impressora 12".
        const QString nome = shared::LeParametroIni(shared::ArquivoIniLocal, secao, QStringLiteral("Nome"),
                                                    platform::ftString, QString())
                                 .toString();
        bool ok = false;
        int margem = shared::LeParametroIni(shared::ArquivoIniLocal, secao, QStringLiteral("MargemEsquerda"),
                                            platform::ftString, QString())
                         .toString()
                         .trimmed()
                         .toInt(&ok);
        // An empty margin, or text such as "2.5" that is not a whole number, counts as 0 mm.
        if (!ok)
            margem = 0;
        // A printing error becomes a warning here, so it does not escape into Qt's event handling.
        try {
            ImprimeComprovanteReceitaBobina(m_conexao, m_atual.idOticaReceita, nome, margem);
        } catch (const std::exception &erro) {
            shared::MostraMensagem(QString::fromUtf8(erro.what()), platform::MessageKind::Warning);
        }
        return;
    }
    // The A4 form: prepared and shown in the preview window.
    MostraComprovanteReceita(m_conexao, m_atual.idOticaReceita, this);
}

void TframeReceitas::btnEmailClick()
{
    if (m_atual.idOticaReceita == 0)
        return;
    const int impressora = shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("Receita"),
                                                  QStringLiteral("Impressora"), 3, 0)
                               .toInt();
    // The PDF goes beside the station's ini file, or to the temporary folder when no ini path is
    // set.
    const QString pasta = shared::ArquivoIniLocal.isEmpty()
                              ? QDir::tempPath()
                              : QFileInfo(shared::ArquivoIniLocal).absolutePath();
    // The name is fixed, so every prescription mailed from this station uses the same path.
    const QString pdf = QDir(pasta).filePath(QStringLiteral("comprovante.pdf"));
    // The file is checked as well as the result, so no message is prepared without its attachment.
    if (!GeraComprovanteReceitaPDF(m_conexao, m_atual.idOticaReceita, impressora > 0, pdf) ||
        !QFileInfo(pdf).isFile())
        return;
    QString email, nome;
    // The lookup uses the tab's idCliente; a customer without a contact leaves email empty and
    // gets the same notice as one without an address.
    if (const std::optional<TContatoCliente> contato = TLeituraCliente(m_conexao).Contato(idCliente)) {
        nome = contato->nome;
        email = contato->email;
    }
    if (email.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Cliente sem e-mail cadastrado."),
                               platform::MessageKind::Information);
        return;
    }
    shared::TEmailData dados;
    dados.EMail = email;
    dados.Subject = QStringLiteral("Ficha de Atendimento- Ótica");
    dados.Attachment = QStringList{pdf};
    dados.Body =
        QStringLiteral("Este e-mail é referente a Ficha de Atendimento - Ótica - Número [") +
        m_atual.numReceita + QStringLiteral("]\r\nEmitida para:[") + nome +
        QStringLiteral("]\r\nEste e-mail foi criado pelo sistema Tavil PRO - ") +
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("NOME_FABRICANTE")) +
        QStringLiteral(".\r\n") +
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("SITE_FABRICANTE"));
    // The fields must be complete by now, as nothing is kept from this call to change later.
    shared::TEmail(m_conexao, dados, -1);
}

} // namespace tavil::backoffice
