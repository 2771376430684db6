// The log dialog of the SAT device.
#include "pos/sat/ui/tsat_extrair_logs.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/station_files.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::sat {

using platform::MessageKind;

TfrmSatExtrairLogs::TfrmSatExtrairLogs(int iNumCaixa, platform::db::Connection *pConnection, QWidget *parent)
    : TFormSatDialogo(parent), m_caixa(iNumCaixa), m_conexao(pConnection)
{
    setObjectName(QStringLiteral("frmSatExtrairLogs"));
    setWindowTitle(QStringLiteral("Extrair logs do SAT"));
    setFixedSize(760, 560);
    mmLog = new QPlainTextEdit(this);
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    mmLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmLog->setGeometry(16, 46, 728, 440);
    btnExtrairLogs = new QPushButton(QStringLiteral("Extrair logs do SAT"), this);
    btnExtrairLogs->setObjectName(QStringLiteral("btnExtrairLogs"));
    btnExtrairLogs->setGeometry(16, 500, 200, 30);
    btnSalvarLog = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvarLog->setObjectName(QStringLiteral("btnSalvarLog"));
    btnSalvarLog->setGeometry(226, 500, 120, 30);
    for (QPushButton *b : {btnExtrairLogs, btnSalvarLog, btnSair})
        b->setAutoDefault(false);
    btnOk->hide();
    btnSair->move(width() - 105 - 16, 500);
    setTabOrder(btnExtrairLogs, btnSalvarLog);
    setTabOrder(btnSalvarLog, btnSair);
    setTabOrder(btnSair, mmLog);
    EscolheArquivo = [this](const QString &pasta, const QString &nome) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), QDir(pasta).filePath(nome),
                                            QStringLiteral("Arquivo Texto (*.txt);;Todos os arquivos (*.*)"));
    };
    connect(btnExtrairLogs, &QPushButton::clicked, this, [this] { btnExtrairLogsClick(); });
    connect(btnSalvarLog, &QPushButton::clicked, this, [this] { btnSalvarLogClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

QString TfrmSatExtrairLogs::PastaLogs()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("sat"));
}

QString TfrmSatExtrairLogs::NomeSugerido() const
{
    return QStringLiteral("log_") + LeSat(QStringLiteral("MODELO")) + QLatin1Char('_') +
           QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}

void TfrmSatExtrairLogs::btnExtrairLogsClick()
{
    mmLog->clear();
    TSat sat(m_caixa, m_conexao);
    QStringList linhas;
    if (!ChamaSat(QStringLiteral("Aguarde, extraindo logs do SAT"), [&] { linhas = sat.ExtrairLogs(); }))
        return;
    mmLog->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TfrmSatExtrairLogs::btnSalvarLogClick()
{
    QDir().mkpath(PastaLogs());
    const QString arquivo = EscolheArquivo ? EscolheArquivo(PastaLogs(), NomeSugerido()) : QString();
    if (arquivo.isEmpty())
        return;
    GravaLinhasTexto(arquivo, mmLog->toPlainText());
}

} // namespace tavil::pos::sat
