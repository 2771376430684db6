// The main window's database copy: the "Cópia de Segurança" pop-up, the manual copy (also on leaving), the
// restore, the message a failed copy left and the scheduled copy's thread.
#include "backoffice/main/ui/main_window.h"

#include <QCursor>
#include <QMenu>

#include "backoffice/main/backup/backup_thread.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/backup_dialogs.h"
#include "platform/core/program_folder.h"
#include "platform/ui/image_button.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// The record of the button's use: module "BACKUP" (16), feature 80.
constexpr int kModuloBackup = 16;
constexpr int kRecursoBackup = 80;

} // namespace

// Needs the menu items and picture buttons to exist already: Item and Botao return null for an
// unknown name, and that part of the wiring is then skipped silently.
void TForm_Principal::criaBackup()
{
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("ppmBackup"));
    // "Fazer backup..." is the item the rights already know (it also stands in its menu).
    if (QAction *fazer = Item(QStringLiteral("Fazerbackup1"))) {
        // The pop-up shares this QAction with the menu, so the new text and the enabled state
        // given by the rights show in both places.
        fazer->setText(QStringLiteral("Fazer backup..."));
        popup->addAction(fazer);
        connect(fazer, &QAction::triggered, this, &TForm_Principal::Fazerbackup1Click);
    }
    QAction *restaurar = popup->addAction(QStringLiteral("Restaurar backup..."));
    restaurar->setObjectName(QStringLiteral("Restaurarbackup1"));
    connect(restaurar, &QAction::triggered, this, &TForm_Principal::Restaurarbackup1Click);
    m_ppmBackup = popup;
    if (auto *botao = Botao(QStringLiteral("ImageButtonBackup")))
        botao->OnClick = [this] { ImageButtonBackupClick(); };
    // The step installed before is kept for encerraBackup to put back; the lambda holds this
    // window and must not be called after it is gone.
    m_backupAnterior = shared::setInicioBackup([this](bool perguntar) { return IniciaBackup(perguntar); });
    // A step that was set earlier wins; the manual copy is only the default.
    if (!FazerBackupAgora)
        FazerBackupAgora = [this] { Fazerbackup1Click(); };
}

void TForm_Principal::encerraBackup()
{
    shared::setInicioBackup(m_backupAnterior);
    // The QPointer turns null once a finished thread has deleted itself, so only a thread object
    // that still exists is stopped.
    if (FThreadBackup) {
        FThreadBackup->Termina();
        // A copy under way is not waited for long: the program's end stops it.
        FThreadBackup->wait(QDeadlineTimer(3000));
    }
}

TAmbienteBackup TForm_Principal::AmbienteBackup() const
{
    TAmbienteBackup ambiente;
    ambiente.pastaPrograma = sAtual.isEmpty() ? platform::programFolder() : sAtual;
    ambiente.aguarde = AguardeBackup;
    // Only direct children are deleted, since each takes its own children along; a recursive list
    // would delete those twice. m_formBrowse, a QPointer, clears itself.
    ambiente.antesDaCopia = [this] {
        // The module's browse window goes before the copy.
        if (m_areaModulo)
            qDeleteAll(m_areaModulo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    };
    return ambiente;
}

bool TForm_Principal::IniciaBackup(bool AFazerPergunta)
{
    try {
        // The namespace is spelled out because the bare name would find this method instead of the
        // free function.
        return backoffice::IniciaBackup(m_dm.SQLConnPrincipal, AFazerPergunta, iFuncionarioLogado,
                                        AmbienteBackup());
    } catch (const ErroBackup &erro) {
        // The wait notice is turned off before the message in both handlers, as the exception may
        // have skipped the copy's own ending.
        AguardeBackup(false);
        shared::MostraMensagem(erro.mensagem(), platform::MessageKind::Error);
    } catch (const std::exception &erro) {
        AguardeBackup(false);
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    return false;
}

void TForm_Principal::ImageButtonBackupClick()
{
    shared::RegistraUsoRecurso(kModuloBackup, kRecursoBackup);
    m_ppmBackup->popup(QCursor::pos());
}

void TForm_Principal::Fazerbackup1Click()
{
    IniciaBackup(true);
}

void TForm_Principal::Restaurarbackup1Click()
{
    shared::RestauraBackup(OpcoesRestauracaoTela(this));
}

void TForm_Principal::ShowKvBErrorLog()
{
    TAmbienteBackup ambiente = AmbienteBackup();
    backoffice::ShowKvBErrorLog(ambiente);
}

void TForm_Principal::IniciaThreadBackup()
{
    auto &conexao = m_dm.SQLConnPrincipal;
    const QString primaria =
        shared::LeParametro(conexao, QStringLiteral("BACKUP_PARAM1"), iFuncionarioLogado).trimmed();
    // The second target counts only when BACKUP_EXE2 is not blank: with BACKUP_EXE2 "  ",
    // BACKUP_PARAM2 is ignored and the thread gets an empty string.
    const QString secundaria =
        shared::LeParametro(conexao, QStringLiteral("BACKUP_EXE2")).trimmed().isEmpty()
            ? QString()
            : shared::LeParametro(conexao, QStringLiteral("BACKUP_PARAM2"), iFuncionarioLogado).trimmed();
    // Takes just the folder from AmbienteBackup: its callbacks touch widgets, which must not
    // happen outside the GUI thread.
    TAmbienteBackup ambiente;
    ambiente.pastaPrograma = AmbienteBackup().pastaPrograma;
    FThreadBackup =
        new TThreadBackup(conexao.params(), secundaria, primaria, ambiente.pastaPrograma, ambiente);
    // Connected before start, so even a copy that ends at once is freed.
    connect(FThreadBackup, &QThread::finished, FThreadBackup, &QObject::deleteLater);
    FThreadBackup->start();
}

} // namespace tavil::backoffice
