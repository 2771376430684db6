// The association dialog of the SAT device.
#include "pos/sat/ui/tsat_associar.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sat/pdv/assinatura_sat.h"
#include "pos/sat/pdv/tsat.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::pos::sat {

using platform::MessageKind;
using platform::db::Transaction;

namespace {

// Lets the user link a software-house signature to the SAT device under one of two CNPJs taken
// from the installation settings. The constructor builds the controls and fills in a signature
// already stored; each show then picks the CNPJ from the stored parameter or, failing a match,
// from whether a CFe exists. The signature can be typed, pasted or loaded from a file, and the
// memo is what the association reads. Association runs inside ChamaSat as one sequence: parameter,
// device, stored signature, where a failure stops the steps after it.
QString instalacao(const char *chave)
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QString::fromLatin1(chave)).trimmed();
}

} // namespace

// Reduced to digits so that it can be compared with the stored parameter whatever punctuation
// either one has: 11.222.333/0001-81 becomes 11222333000181.
QString TfrmSatAssociarAssinatura::CNPJLegado()
{
    return shared::ApenasNumeros(instalacao("CNPJ_SOFTWARE_HOUSE"));
}

QString TfrmSatAssociarAssinatura::CNPJAtual()
{
    return shared::ApenasNumeros(instalacao("CNPJ_SOFTWARE_HOUSE_ATUAL"));
}

// m_conexao takes the address of the reference that ConexaoOuPrincipal returns, so the other
// methods dereference it without a null test even when pConnection is null.
TfrmSatAssociarAssinatura::TfrmSatAssociarAssinatura(int iNumCaixa, platform::db::Connection *pConnection,
                                                     QWidget *parent)
    : TFormSatDialogo(parent), m_caixa(iNumCaixa), m_conexao(&shared::ConexaoOuPrincipal(pConnection))
{
    setObjectName(QStringLiteral("frmSatAssociarAssinatura"));
    setWindowTitle(QStringLiteral("Associar assinatura ao SAT"));
    setFixedSize(760, 600);
    Label1 =
        Rotulo(this, QStringLiteral("Bem vindo ao assistente de vinculação do SAT com a Morvane Quenbar"), 16,
               46, 728);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label2 = Rotulo(
        this,
        QStringLiteral("Antes de iniciar as vendas com o equipamento SAT você precisa vinculá-lo à empresa "
                       "desenvolvedora do aplicativo comercial. Entre em contato com a Morvane Quenbar "
                       "pelo telefone ") +
            instalacao("FONE_SUPORTE") +
            QStringLiteral(" e solicite a sua assinatura para vincular aos equipamentos SAT de seu "
                           "estabelecimento."),
        16, 74, 728, 60);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = Rotulo(
        this,
        QStringLiteral("Cole abaixo a assinatura ou selecione o arquivo contendo a assinatura fornecida "
                       "pela Morvane Quenbar para vincular ao equipamento SAT:"),
        16, 140, 728, 40);
    Label3->setObjectName(QStringLiteral("Label3"));
    mmSign = new QPlainTextEdit(this);
    mmSign->setObjectName(QStringLiteral("mmSign"));
    mmSign->setGeometry(16, 184, 728, 220);
    // Both radio buttons share this dialog as parent, which makes Qt treat them as mutually
    // exclusive without a button group.
    const auto opcao = [this](const char *nome, const QString &cnpj, const char *chaveNome, int y) {
        auto *r = new QRadioButton(QStringLiteral("Usar CNPJ ") + shared::FormataCnpjCpf(cnpj) +
                                       QStringLiteral(" - ") + instalacao(chaveNome),
                                   this);
        r->setObjectName(QString::fromLatin1(nome));
        r->setGeometry(16, y, 728, 24);
        return r;
    };
    rbPravelo = opcao("rbPravelo", CNPJLegado(), "NOME_SOFTWARE_HOUSE", 414);
    rbMorvane = opcao("rbMorvane", CNPJAtual(), "NOME_SOFTWARE_HOUSE_ATUAL", 442);
    Button1 = Botao(this, "Button1", QStringLiteral("Selecionar arquivo com assinatura"), 16, 480, 280);
    btnAtivarSat = Botao(this, "btnAtivarSat", QStringLiteral("Associar assinatura"), 306, 480, 200);
    btnOk->hide();
    btnSair->setAutoDefault(false);
    // Placed from the fixed size set above: x is 760 - 105 - 16 = 639 and y is 600 - 29 - 14 =
    // 557.
    btnSair->move(width() - 105 - 16, height() - 29 - 14);

    // Kept as a replaceable function so that the file choice can be answered without opening a
    // window; an empty path means cancelled.
    EscolheArquivo = [this](const QString &pasta) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecionar arquivo com assinatura"), pasta,
                                            QStringLiteral("Arquivo de texto (txt) (*.txt)"));
    };
    if (const QString assinatura = TConsultasAssinaturaSat(*m_conexao).Assinatura(); !assinatura.isNull())
        mmSign->setPlainText(assinatura);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnAtivarSat, &QPushButton::clicked, this, [this] { btnAtivarSatClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
}

// Reads one shared parameter in a short transaction of its own, finished before the value is used.
// EscolheCNPJ treats an empty value as no CNPJ stored.
QString TfrmSatAssociarAssinatura::Parametro(const QString &chave)
{
    Transaction t(*m_conexao);
    const QString v = shared::LeParametrosCompartilhados(*m_conexao, t, {chave}).value(chave);
    t.commit();
    return v;
}

// The choice is made here and not in the constructor, so showing the dialog again reads the
// parameter afresh and replaces the earlier selection.
void TfrmSatAssociarAssinatura::showEvent(QShowEvent *evento)
{
    TFormSatDialogo::showEvent(evento);
    EscolheCNPJ();
}

void TfrmSatAssociarAssinatura::EscolheCNPJ()
{
    const QString atual = shared::ApenasNumeros(Parametro(QStringLiteral("NFCE-CNPJ_SAT")));
    // The order matters: Qt refuses to uncheck the checked button of an exclusive set, so
    // rbMorvane is checked first, which already releases rbPravelo.
    const auto soAtual = [this] {
        rbMorvane->setChecked(true);
        rbPravelo->setChecked(false);
        rbPravelo->setEnabled(false);
    };
    // An earlier show may have disabled this option, so it is enabled again before the cases are
    // tested.
    rbPravelo->setEnabled(true);
    // The empty test keeps a missing parameter from matching a missing installation setting. If
    // both settings hold the same CNPJ, this branch wins and both options stay selectable.
    if (!atual.isEmpty() && atual == CNPJLegado()) {
        rbPravelo->setChecked(true);
    } else if (!atual.isEmpty() && atual == CNPJAtual()) {
        soAtual();
    } else {
        // With no match, the history decides: no CFe found leaves just the current CNPJ available,
        // while an existing CFe preselects the legacy one and still allows the other.
        if (!TConsultasAssinaturaSat(*m_conexao).ExisteCFe())
            soAtual();
        else
            rbPravelo->setChecked(true);
    }
}

void TfrmSatAssociarAssinatura::Button1Click()
{
    const QString arquivo = EscolheArquivo ? EscolheArquivo(platform::programFolder()) : QString();
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo),
                               MessageKind::Error);
        return;
    }
    QString texto = QString::fromUtf8(f.readAll());
    // Text mode has already turned CRLF into LF, so this removes all trailing line breaks: "ABC"
    // followed by two CRLFs becomes "ABC". Breaks inside the text and trailing spaces stay.
    while (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    mmSign->setPlainText(texto);
}

void TfrmSatAssociarAssinatura::btnAtivarSatClick()
{
    const QString cnpj = rbMorvane->isChecked() ? CNPJAtual() : CNPJLegado();
    const QString assinatura = mmSign->toPlainText();
    TSat sat(m_caixa, m_conexao);
    // Set before the association call so that this TSat object works with the CNPJ chosen on
    // screen.
    sat.sCNPJ_Kv = cnpj;
    bool associado = false;
    ChamaSat(QStringLiteral("Aguarde, associando assinatura ao SAT"), [&] {
        // A true result here means the parameter could not be written. Raising ESat stops the
        // sequence before the device is called, and ChamaSat shows the message.
        if (shared::GravaParametro(*m_conexao, QStringLiteral("NFCE-CNPJ_SAT"), cnpj, {}, 0, true))
            throw ESat(QStringLiteral("Não foi possível gravar o CNPJ da software house (NFCE-CNPJ_SAT)."));
        associado = sat.AssociarAssinatura(assinatura);
        // A refusal that comes back as false, without an exception, ends here, so the signature in
        // the database is not replaced by one the device did not take.
        if (!associado)
            return;
        TConsultasAssinaturaSat(*m_conexao).GravaAssinatura(assinatura);
    });
}

} // namespace tavil::pos::sat
