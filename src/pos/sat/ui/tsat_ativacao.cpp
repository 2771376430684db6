// The activation dialog of the SAT device.
#include "pos/sat/ui/tsat_ativacao.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/core/program_folder.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/emitente.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/text/documents.h"

namespace tavil::pos::sat {

using platform::MessageKind;

// Takes the user through activating the SAT device and, for ICP-Brasil certificates, through
// saving the request text and sending back the certificate received. The constructor builds the
// controls, loads the station's activation code and creates one TSat object that serves the
// activation, certificate and test buttons. Activation validates the code, calls the device, then
// stores the code in the station file and shows the CSR when the certificate type has one. The
// certificate type chosen in the combo box also decides which of the ICP-Brasil controls are
// enabled. TEmitente must already be loaded, because its CNPJ and UF are copied into labels during
// construction.
TfrmSatAtivacao::TfrmSatAtivacao(int iNumCaixa, platform::db::Connection *pConnection, QWidget *parent)
    : TFormSatDialogo(parent), icaixa(iNumCaixa), m_conexao(pConnection)
{
    setObjectName(QStringLiteral("frmSatAtivacao"));
    setWindowTitle(QStringLiteral("Ativação do SAT"));
    setFixedSize(900, 700);

    Rotulo(
        this,
        QStringLiteral("Atenção! Antes de prosseguir com a ativação do seu equipamento SAT, verifique se:"),
        16, 44, 868);
    Rotulo(this, QStringLiteral("- Sua empresa já está cadastrada junto a SEFAZ/SP para emissão do CFe SAT;"),
           16, 66, 868);
    Rotulo(this,
           QStringLiteral(
               "- O número de série do SAT conectado foi vinculado ao seu CNPJ através do \"Retaguarda do "
               "Contribuinte\", disponível no site do SAT da SEFAZ de SP."),
           16, 88, 868, 40);
    Rotulo(
        this,
        QStringLiteral("Caso tenha dúvida sobre estes procedimentos, entre em contato com a SEFAZ de SP para "
                       "maiores informações."),
        16, 128, 868);
    Rotulo(this, QStringLiteral("Site do SAT da SEFAZ de SP:"), 16, 154, 200);
    const QString portal =
        shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("PORTAL_SAT"));
    // The address is escaped because it goes into rich text; both %1 markers receive the same
    // value, once as the target and once as the visible text.
    lbSiteSat =
        Rotulo(this, QStringLiteral("<a href=\"%1\">%1</a>").arg(portal.toHtmlEscaped()), 220, 154, 660);
    lbSiteSat->setObjectName(QStringLiteral("lbSiteSat"));
    lbSiteSat->setTextFormat(Qt::RichText);
    // QLabel does not open links by itself by default, so the click arrives as this signal and is
    // passed to AbreURL.
    connect(lbSiteSat, &QLabel::linkActivated, this, [](const QString &url) { shared::AbreURL(url, true); });

    Rotulo(this, QStringLiteral("Código de Ativação:"), 16, 190, 160);
    edtCodigoAtivacao = CampoCodigo(this, "edtCodigoAtivacao", 180, 188);
    Rotulo(this, QStringLiteral("Mínimo de 8 e máximo de 32 caracteres alfanuméricos"), 440, 190, 440);
    Rotulo(this, QStringLiteral("Confirme o código:"), 16, 224, 160);
    edtCodigoAtivacaoConf = CampoCodigo(this, "edtCodigoAtivacaoConf", 180, 222);
    Rotulo(this, QStringLiteral("Digite novamente o código de ativação para validação"), 440, 224, 440);
    Rotulo(this, QStringLiteral("Tipo de certificado:"), 16, 258, 160);
    cbTipoCertificado = new QComboBox(this);
    cbTipoCertificado->setObjectName(QStringLiteral("cbTipoCertificado"));
    // The order of these items is part of the logic: index + 1 is the type sent to the device, and
    // an index above 0 counts as ICP-Brasil. Reordering or inserting items changes both.
    cbTipoCertificado->addItems({QStringLiteral("AC-SAT / SEFAZ"), QStringLiteral("ICP-BRASIL"),
                                 QStringLiteral("Renovação do Certificado ICP-BRASIL")});
    cbTipoCertificado->setGeometry(180, 256, 250, 26);
    Rotulo(this, QStringLiteral("CNPJ:"), 16, 292, 160);
    lbCnpj = Rotulo(this, shared::FormataCnpjCpf(TEmitente::CNPJ), 180, 292, 200);
    lbCnpj->setObjectName(QStringLiteral("lbCnpj"));
    Rotulo(this, QStringLiteral("UF:"), 400, 292, 30);
    lbUf = Rotulo(this, TEmitente::UF, 434, 292, 60);
    lbUf->setObjectName(QStringLiteral("lbUf"));
    btnAtivarSat = Botao(this, "btnAtivarSat", QStringLiteral("Ativar SAT"), 180, 324, 180);

    Rotulo(this,
           QStringLiteral("Use este arquivo texto para solicitação do certificado digital junto a autoridade "
                          "certificadora ICP-Brasil:"),
           16, 364, 430, 40);
    mmCSR = new QPlainTextEdit(this);
    mmCSR->setObjectName(QStringLiteral("mmCSR"));
    mmCSR->setReadOnly(true);
    mmCSR->setGeometry(16, 406, 430, 200);
    btnSalvarCSR = Botao(this, "btnSalvarCSR", QStringLiteral("Salvar"), 16, 612, 120);
    // The certificate memo and its button are children of this group box, so enabling or disabling
    // the box acts on both.
    pnCertificado = new QGroupBox(this);
    pnCertificado->setObjectName(QStringLiteral("pnCertificado"));
    pnCertificado->setGeometry(456, 360, 428, 286);
    Rotulo(
        pnCertificado,
        QStringLiteral("Cole abaixo o certificado digital recebido da autoridade certificadora ICP-Brasil:"),
        8, 6, 412, 40);
    mmCertificado = new QPlainTextEdit(pnCertificado);
    mmCertificado->setObjectName(QStringLiteral("mmCertificado"));
    mmCertificado->setGeometry(8, 46, 412, 196);
    btnComunicarCertificado = Botao(pnCertificado, "btnComunicarCertificado",
                                    QStringLiteral("Comunicar Certificado ICP-Brasil"), 8, 248, 260);
    lbTestarComunicacao =
        Botao(this, "lbTestarComunicacao",
              QStringLiteral("Clique aqui para testar se a ativação do equipamento SAT teve sucesso"), 16,
              652, 520);
    lbTestarComunicacao->setFlat(true);
    lbTestarComunicacao->setStyleSheet(QStringLiteral("text-align: left; color: palette(link); "
                                                      "text-decoration: underline;"));
    btnOk->hide();
    // Together with the flag cleared in Botao, this leaves Enter free to move between the fields
    // instead of pressing a button.
    btnSair->setAutoDefault(false);
    btnSair->move(width() - 105 - 16, 652);

    // The folder is created up front so that the save dialog can open in it.
    QDir().mkpath(PastaSat());
    EscolheArquivo = [this](const QString &pasta, const QString &nome) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), QDir(pasta).filePath(nome),
                                            QStringLiteral("Arquivo Texto (*.txt);;Todos os arquivos (*.*)"));
    };
    // The stored code goes into both fields, so an unchanged code passes the confirmation check
    // without being retyped.
    const QString codigo = LeSat(QStringLiteral("CODIGOATIVACAO"));
    edtCodigoAtivacao->setText(codigo);
    edtCodigoAtivacaoConf->setText(codigo);
    // Kept as a member because the handlers below share it; btnAtivarSatClick also reads the CSR
    // from it after the device call has returned.
    aSat = std::make_unique<TSat>(icaixa, m_conexao);

    // Connected after the items were added: filling an empty combo box moves its index from -1 to
    // 0 and would emit this signal before the certificate controls exist. The direct call at the
    // end of the constructor sets the initial state instead.
    connect(cbTipoCertificado, &QComboBox::currentIndexChanged, this, [this] { AtualizaCertificado(); });
    connect(btnAtivarSat, &QPushButton::clicked, this, [this] { btnAtivarSatClick(); });
    connect(btnSalvarCSR, &QPushButton::clicked, this, [this] { btnSalvarCSRClick(); });
    connect(btnComunicarCertificado, &QPushButton::clicked, this, [this] { btnComunicarCertificadoClick(); });
    connect(lbTestarComunicacao, &QPushButton::clicked, this, [this] { lbTestarComunicacaoClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    AtualizaCertificado();
}

// Defined here, where tsat.h is included, because deleting the object held by aSat needs the
// complete TSat type.
TfrmSatAtivacao::~TfrmSatAtivacao() = default;

QString TfrmSatAtivacao::PastaSat()
{
    return QDir(platform::programFolder()).filePath(QStringLiteral("sat"));
}

// Builds the name from the current day, month and four-digit year, so on 5 March the prefix is
// followed by 0503 and the year. A second request on the same day gets the same suggestion.
QString TfrmSatAtivacao::NomeSugerido()
{
    return QStringLiteral("CSR_requisicao_certificado") +
           QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}

void TfrmSatAtivacao::AtualizaCertificado()
{
    // Index 0 is AC-SAT, which uses neither the request text nor a pasted certificate; indexes 1
    // and 2 are the ICP-Brasil choices. Text already in the memos is kept when they are disabled.
    const bool icp = cbTipoCertificado->currentIndex() > 0;
    mmCSR->setEnabled(icp);
    btnSalvarCSR->setEnabled(icp);
    pnCertificado->setEnabled(icp);
}

void TfrmSatAtivacao::keyPressEvent(QKeyEvent *evento)
{
    // Return and the keypad's Enter are separate key codes in Qt, so both are tested. With the
    // focus elsewhere, the cast gives null and the key follows the base handling, as Esc also
    // does.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        qobject_cast<QLineEdit *>(focusWidget())) {
        focusNextChild();
        return;
    }
    TFormSatDialogo::keyPressEvent(evento);
}

void TfrmSatAtivacao::btnAtivarSatClick()
{
    // Shows the reason and puts the focus back on the first code field; it returns nothing, which
    // lets the checks below leave the handler in the same statement.
    const auto recusa = [this](const QString &texto) {
        shared::MostraMensagem(texto, MessageKind::Warning);
        edtCodigoAtivacao->setFocus();
    };
    const QString codigo = edtCodigoAtivacao->text();
    // A code of 7 characters is refused and one of 8 is accepted. The upper limit of 32 comes from
    // the field itself, set in CampoCodigo.
    if (codigo.size() < 8)
        return recusa(QStringLiteral("O código de ativação deve ser maior que 8 caracteres."));
    if (codigo != edtCodigoAtivacaoConf->text())
        return recusa(
            QStringLiteral("O código de ativação e o código de confirmação estão diferentes. Verifique."));
    // Turns the combo index into the type number: 0, 1 and 2 become 1, 2 and 3.
    const int tipo = cbTipoCertificado->currentIndex() + 1;
    // Emptied before the call so that a failed activation does not leave the request text of an
    // earlier one on screen.
    mmCSR->clear();
    bool ativado = false;
    // the device is activated with the code typed here, and that code is the station's from now on
    aSat->sCodigoAtivacaoDaChamada = codigo;
    const bool chamou = ChamaSat(QStringLiteral("Aguarde, ativando SAT"),
                                 [&] { ativado = aSat->AtivarSAT(true, codigo, tipo); });
    // The override belongs to this activation alone; aSat outlives the handler, so the code is
    // removed before the object is used again.
    aSat->sCodigoAtivacaoDaChamada.clear();
    // chamou is false when an error was raised and already shown; ativado is false when the call
    // returned without activating. In both cases the stored code stays as it was.
    if (!chamou || !ativado)
        return;
    // Set before the file is written, because the device is already activated even if saving the
    // code fails.
    bAtivado = true;
    // The code now exists in the device but not in the station file, so the message asks the user
    // to write it down. The handler goes on, and the CSR is still shown.
    if (!GravaSat(QStringLiteral("CODIGOATIVACAO"), codigo))
        shared::MostraMensagem(
            QStringLiteral("O SAT foi ativado, mas não foi possível gravar o código de ativação "
                           "no arquivo da estação (%1). Anote o código e informe-o nas "
                           "configurações do SAT.")
                .arg(ArquivoEstacao()),
            MessageKind::Error);
    // Types 2 and 3 are the ICP-Brasil request and its renewal. The lines are joined with LF, the
    // form GravaLinhasTexto expects when the memo is saved.
    if (tipo == 2 || tipo == 3)
        mmCSR->setPlainText(aSat->CSR.join(QLatin1Char('\n')));
}

void TfrmSatAtivacao::btnSalvarCSRClick()
{
    // Repeated here in case the folder was removed after the dialog was opened.
    QDir().mkpath(PastaSat());
    const QString arquivo = EscolheArquivo ? EscolheArquivo(PastaSat(), NomeSugerido()) : QString();
    // The result can be ignored because GravaLinhasTexto shows its own message on failure.
    if (!arquivo.isEmpty())
        GravaLinhasTexto(arquivo, mmCSR->toPlainText());
}

void TfrmSatAtivacao::btnComunicarCertificadoClick()
{
    // Trimming serves just this test, so a memo holding nothing but blanks or line breaks is
    // refused; the certificate is passed on as pasted.
    if (mmCertificado->toPlainText().trimmed().isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Cole o certificado digital recebido da autoridade certificadora "
                           "ICP-Brasil para poder transmití-lo ao equipamento SAT."),
            MessageKind::Warning);
        mmCertificado->setFocus();
        return;
    }
    ChamaSat(QStringLiteral("Aguarde, comunicando certificado ao SAT"),
             [&] { aSat->ComunicarCertificadoICPBRASIL(true, mmCertificado->toPlainText()); });
}

void TfrmSatAtivacao::lbTestarComunicacaoClick()
{
    // Uses the same aSat as the activation; a SAT error raised by the test is shown by ChamaSat.
    ChamaSat(QStringLiteral("Aguarde, testando ativação do SAT"), [&] { aSat->TesteFimAFim(false); });
}

} // namespace tavil::pos::sat
