// The frame's download of the server's installer: a Windows program for the machine that runs the server,
// fetched over verified HTTPS and saved where the user chooses (it is never run here).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "platform/core/program_folder.h"
#include "shared/payments/pos_terminals/daxo_instalador.h"
#include "shared/payments/pos_terminals/ui/config_daxo_frame.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared::pos {

void TfraConfigDaxo::IdHTTP1WorkBegin(qint64 total)
{
    Tam_Download = total;
}

void TfraConfigDaxo::IdHTTP1Work(qint64 recebidos)
{
    if (Tam_Download <= 0 || !uFuncoesKv::FormAguarde)
        return;
    uFuncoesKv::FormAguarde->lblProgresso->setText(TextoProgressoDownload(recebidos, Tam_Download));
    // The download runs on this thread: the popup repaints between two chunks (the forms are disabled).
    QCoreApplication::processEvents();
}

void TfraConfigDaxo::IdHTTP1WorkEnd()
{
    Tam_Download = 0;
}

void TfraConfigDaxo::SalvaInstalador(const QString &baixado)
{
    const QString sugerido = QDir(QDir::homePath()).filePath(NomeInstaladorDaxo());
    QString escolhido = EscolheArquivo ? EscolheArquivo(sugerido)
                                       : QFileDialog::getSaveFileName(this, QString(), sugerido,
                                                                      QStringLiteral("Executáveis (*.exe)"));
    if (escolhido.isEmpty())
        return;
    const QFileInfo info(escolhido);
    if (info.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) != 0)
        escolhido = QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".exe"));
    // The dialog asked before replacing a file of that name.
    if (QFileInfo(escolhido).absoluteFilePath() != QFileInfo(baixado).absoluteFilePath()) {
        QFile::remove(escolhido);
        if (!QFile::copy(baixado, escolhido)) {
            MostraMensagem(QStringLiteral("Não foi possível salvar o instalador do Daxo em ") +
                               QDir::toNativeSeparators(escolhido) + QLatin1Char('.'),
                           MessageKind::Warning);
            return;
        }
    }
    MostraMensagem(QStringLiteral("Instalador do Daxo salvo em ") + QDir::toNativeSeparators(escolhido) +
                       QLatin1Char('.'),
                   MessageKind::Information);
}

void TfraConfigDaxo::BitBtnDownloadClick()
{
    if (!BitBtnDownload->isEnabled())
        return;
    const TConfigInstaladorDaxo config = ConfigInstaladorDaxo();
    if (config.host.isEmpty()) {
        MostraMensagem(
            QStringLiteral("O endereço do serviço de download do instalador do Daxo não está "
                           "configurado.\r\nInforme INSTALADOR_HOST na seção [DAXO] do tavil.ini."),
            MessageKind::Information);
        return;
    }
    BitBtnDownload->setEnabled(false);
    QWidget *pai = parentWidget();
    QWidget *dono = window();
    if (pai)
        pai->setEnabled(false);
    dono->setEnabled(false);
    const QString destino = QDir(platform::programFolder()).filePath(NomeInstaladorDaxo());
    QFile::remove(destino);
    uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, baixando o instalador do Daxo..."), false, false);
    TProgressoDownload progresso;
    progresso.inicio = [this](qint64 total) { IdHTTP1WorkBegin(total); };
    progresso.andamento = [this](qint64 recebidos) { IdHTTP1Work(recebidos); };
    progresso.fim = [this] { IdHTTP1WorkEnd(); };
    const QString erro = BaixaInstaladorDaxo(config, destino, progresso);
    FechaAguarde();
    // The forms take input again before the next dialog (a dialog of a disabled window takes none).
    dono->setEnabled(true);
    if (pai)
        pai->setEnabled(true);
    BitBtnDownload->setEnabled(true);
    if (!erro.isEmpty()) {
        QFile::remove(destino);
        MostraMensagem(QStringLiteral("Falha ao baixar o instalador do Daxo.\r\nResposta: ") + erro,
                       MessageKind::Information);
        return;
    }
    SalvaInstalador(destino);
}

} // namespace tavil::shared::pos
