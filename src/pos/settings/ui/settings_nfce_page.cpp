// Page "Configurações da NFC-e" of the settings window.
#include "pos/settings/ui/settings_nfce_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/ui/form_cad_serie_nfce.h"
#include "pos/settings/consultas_configuracoes.h"
#include "pos/settings/nfce_production.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

namespace db = platform::db;

// Holds "2" for homologation, "1" for production and "0" for not used. Carrega takes any other
// value, an empty one included, as not used.
const QString kAmbiente = QStringLiteral("NFCE_AMBIENTE");
// The production series. Grava writes it only when production is chosen, so the other two choices
// keep the stored one.
const QString kSerie = QStringLiteral("NFCE_SERIE_PRODUCAO");

// Counts the model 65 sales. Carrega allows "Não Utilizada" only when the result is 0. A database
// error passes to the caller, which handles it.
int vendasModelo65(db::Connection &conexao)
{
    return TConsultasConfiguracoes(conexao).VendasModelo65();
}

// The production series offered in cbSerie; errors are left to AtualizaSeries.
QStringList seriesProducao(db::Connection &conexao)
{
    return TConsultasConfiguracoes(conexao).SeriesProducaoNFCe();
}

} // namespace

// Builds the controls and their connections without values, which Carrega sets. Signals tied to
// clicked react to the user alone, while those tied to toggled or to an index change also fire
// during a load.
TPaginaConfigNFCe::TPaginaConfigNFCe(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::ConfigNFCe, parent)
{
    // Kept in a member so that another chooser can take its place. An empty result means the user
    // cancelled.
    escolhePasta = [this](const QString &atual) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Diretório dos arquivos XML"), atual);
    };
    auto *grade = new QGridLayout(this);

    auto *situacao = Nomeado(new QGroupBox(QStringLiteral("Situação:")), "rgSituacao");
    auto *ls = new QHBoxLayout(situacao);
    rbHomologacao = Nomeado(new QRadioButton(QStringLiteral("Em Homologação")), "rbHomologacao");
    rbProducao = Nomeado(new QRadioButton(QStringLiteral("Em Produção")), "rbProducao");
    rbNaoUtilizada = Nomeado(new QRadioButton(QStringLiteral("Não Utilizada")), "rbNaoUtilizada");
    auto *grupo = new QButtonGroup(this);
    for (QRadioButton *r : {rbHomologacao, rbProducao, rbNaoUtilizada}) {
        grupo->addButton(r);
        ls->addWidget(r);
        // clicked is not emitted by setChecked, which is why Carrega has to call ambienteClick
        // itself after choosing a button.
        connect(r, &QRadioButton::clicked, this, [this] { ambienteClick(); });
    }
    ls->addStretch(1);
    grade->addWidget(situacao, 0, 0, 1, 4);

    lbSerie = new QLabel(QStringLiteral("Série:"));
    // The combo box carries the object name "edtSerie", so a search by object name must use that
    // and not cbSerie.
    cbSerie = Nomeado(new QComboBox, "edtSerie");
    cbSerie->setMinimumWidth(100);
    btnNovaSerie = Nomeado(new QPushButton(QStringLiteral("Nova")), "btnNovaSerie");
    btnAlterarSerie = Nomeado(new QPushButton(QStringLiteral("Alterar")), "btnAlterarSerie");
    auto *ls2 = new QHBoxLayout;
    ls2->addWidget(lbSerie);
    ls2->addWidget(cbSerie);
    ls2->addWidget(btnNovaSerie);
    ls2->addWidget(btnAlterarSerie);
    ls2->addStretch(1);
    grade->addLayout(ls2, 1, 0, 1, 4);
    connect(btnNovaSerie, &QPushButton::clicked, this, [this] { serieClick(false); });
    connect(btnAlterarSerie, &QPushButton::clicked, this, [this] { serieClick(true); });
    // Without a series there is nothing to alter. The signal stays silent when the index does not
    // change, so ambienteClick and AtualizaSeries also set the button themselves.
    connect(cbSerie, &QComboBox::currentIndexChanged, this,
            [this] { btnAlterarSerie->setEnabled(!cbSerie->currentText().isEmpty()); });

    grade->addWidget(new QLabel(QStringLiteral("ID. Token (CSC):")), 2, 0);
    edtIdToken = Nomeado(new QLineEdit, "edtIdToken");
    // Six characters, the width at which Carrega cuts the stored token and to which Grava pads
    // this part. A longer id would spill into the other field on the next load.
    edtIdToken->setMaxLength(6);
    // Digits and dots are accepted, and so is an empty field. The line edit owns the validator.
    edtIdToken->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edtIdToken));
    edtIdToken->setMaximumWidth(90);
    grade->addWidget(edtIdToken, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Token (CSC):")), 3, 0);
    edtToken = Nomeado(new QLineEdit, "edtToken");
    edtToken->setMaxLength(36);
    edtToken->setEchoMode(QLineEdit::Password); // the CSC is a secret: shown masked only
    grade->addWidget(edtToken, 3, 1, 1, 2);

    grade->addWidget(new QLabel(QStringLiteral("Informe o número de série do certificado digital:")), 4, 0, 1, 4);
    edtNumSerieCertificado = Nomeado(new QLineEdit, "edtNumSerieCertificado");
    grade->addWidget(edtNumSerieCertificado, 5, 0, 1, 2);
    btnCertificado = Nomeado(new QPushButton(QStringLiteral("...")), "btnCertificado");
    btnCertificado->setMaximumWidth(40);
    auto *menu = new QMenu(btnCertificado);
    menu->setObjectName(QStringLiteral("mnuCertificado"));
    QAction *windows = menu->addAction(QStringLiteral("Padrão Windows"));
    windows->setObjectName(QStringLiteral("mnuPadraoWindows"));
    QAction *tavil = menu->addAction(QStringLiteral("Padrão Tavil"));
    tavil->setObjectName(QStringLiteral("mnuPadraoTavil"));
    connect(windows, &QAction::triggered, this, [this] { SelecionaCertificadoWindows(); });
    connect(tavil, &QAction::triggered, this, [this] { SelecionaCertificadoTavil(); });
    btnCertificado->setMenu(menu);
    grade->addWidget(btnCertificado, 5, 2);
    chkConfigAvancadas = Nomeado(new QCheckBox(QStringLiteral("Config. Avançadas")), "chkConfigAvancadas");
    btnDefinirConfiguracoes = Nomeado(new QPushButton(QStringLiteral("Definir configurações")), "btnDefinirConfiguracoes");
    grade->addWidget(chkConfigAvancadas, 6, 0);
    grade->addWidget(btnDefinirConfiguracoes, 6, 1, Qt::AlignLeft);
    // Connected to toggled, so the certificate fields follow the box both on a click and when
    // Carrega sets it.
    connect(chkConfigAvancadas, &QCheckBox::toggled, this, [this] { aplicaConfigAvancada(); });
    connect(btnDefinirConfiguracoes, &QPushButton::clicked, this, [this] {
        // The dialog gets the serial number as it stands in the field, even if it has not been
        // saved yet.
        fiscal::TFormConfgAvancadaCertificado f(m_contexto.conexao, edtNumSerieCertificado->text().trimmed(),
                                                QStringLiteral("NFCE"), this);
        exibeDialogo(f);
    });

    grade->addWidget(new QLabel(QStringLiteral("Versão:")), 7, 0);
    cbVersao = Nomeado(new QComboBox, "cbVersao");
    cbVersao->addItem(QStringLiteral("4.00"));
    // One version is offered and the list is locked, in step with Grava, which writes "4.00"
    // without reading the list.
    cbVersao->setEnabled(false);
    cbVersao->setMaximumWidth(90);
    grade->addWidget(cbVersao, 7, 1);
    chkDadosIntermediador =
        Nomeado(new QCheckBox(QStringLiteral("Enviar dados do intermediador/marketplace")), "chkDadosIntermediador");
    chkImprimirNFCe = Nomeado(new QCheckBox(QStringLiteral("Imprimir NFC-e")), "chkImprimirNFCe");
    grade->addWidget(chkDadosIntermediador, 8, 0, 1, 3);
    grade->addWidget(chkImprimirNFCe, 9, 0, 1, 3);
    // The notice appears when the user unticks the box, not when Carrega loads it unticked.
    connect(chkImprimirNFCe, &QCheckBox::clicked, this, [](bool marcada) {
        if (!marcada)
            shared::MostraMensagem(TNFCe::MsgNaoImprimir(), platform::MessageKind::Information);
    });

    grade->addWidget(new QLabel(QStringLiteral("Diretório dos arquivos XML:")), 10, 0, 1, 4);
    edtCaminhoXML = Nomeado(new QLineEdit, "edtCaminhoXML");
    // The folder changes through the two buttons only, so the user gets the notice about moving
    // the XML files on each change.
    edtCaminhoXML->setReadOnly(true);
    grade->addWidget(edtCaminhoXML, 11, 0, 1, 2);
    auto *localizar = Nomeado(new QPushButton(QStringLiteral("Localizar Diretório")), "btnLocalizarXML");
    auto *limpar = Nomeado(new QPushButton(QStringLiteral("Limpar Diretório")), "btnLimparXML");
    grade->addWidget(localizar, 11, 2);
    grade->addWidget(limpar, 11, 3);
    connect(localizar, &QPushButton::clicked, this, [this] {
        // With no chooser set, the path counts as empty and the current folder stays.
        const QString pasta = escolhePasta ? escolhePasta(edtCaminhoXML->text()) : QString();
        if (pasta.isEmpty())
            return;
        edtCaminhoXML->setText(pasta);
        avisaPastaXML();
    });
    connect(limpar, &QPushButton::clicked, this, [this] {
        // The notice is needed only if a folder was set, so this is tested before the field is
        // cleared.
        if (!edtCaminhoXML->text().isEmpty())
            avisaPastaXML();
        edtCaminhoXML->clear();
    });
    // Must come after the last button has been placed in the layout, as findChildren sees only
    // widgets that already belong to the page. It keeps Enter in a field from pressing one of
    // them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    grade->setRowStretch(12, 1);
    grade->setColumnStretch(4, 1);
}

// Fills the page from v. The order matters: the environment button is set before ambienteClick
// reads it, and m_repositorio before aplicaConfigAvancada uses it.
void TPaginaConfigNFCe::Carrega(const TValoresConfiguracao &v)
{
    sAmbienteNFCe = v.valor(kAmbiente);
    // One stored text holds both parts: "000001ABCD" gives id "000001" and token "ABCD". A text of
    // six characters or fewer leaves the token empty.
    const QString token = v.valor(QStringLiteral("NFCE_TOKEN"));
    edtIdToken->setText(token.left(6));
    edtToken->setText(token.mid(6));
    // Enabled again first, because an earlier load in production may have left it disabled.
    rbHomologacao->setEnabled(true);
    if (sAmbienteNFCe == QLatin1String("2")) {
        rbHomologacao->setChecked(true);
    } else if (sAmbienteNFCe == QLatin1String("1")) {
        rbProducao->setChecked(true);
        rbHomologacao->setEnabled(false); // production never goes back
    } else {
        rbNaoUtilizada->setChecked(true);
    }
    edtNumSerieCertificado->setText(v.valor(QStringLiteral("NUMCERTIFICADO")));
    edtCaminhoXML->setText(v.valor(QStringLiteral("CAMINHO_XML")));
    // "Não Utilizada" is offered only while no model 65 sale exists. If the count fails, the error
    // is reported, the button keeps its state and the rest of the page still loads.
    try {
        rbNaoUtilizada->setEnabled(vendasModelo65(m_contexto.conexao) == 0);
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
    // Shows or hides the series controls for the button just set. It takes the series from
    // m_contexto.valores, not from v.
    ambienteClick();
    cbVersao->setCurrentIndex(0);
    chkDadosIntermediador->setChecked(v.ligado(QStringLiteral("NFCE_DADOS_INTERMEDIADOR")));
    chkImprimirNFCe->setChecked(v.ligado(QStringLiteral("NFCE_IMPRIME_NFCE")));
    // Read before the box below is set, because its toggled signal runs aplicaConfigAvancada,
    // which depends on this value.
    m_repositorio = v.valor(QStringLiteral("NFCE-CERT-REPOSITORIO")).trimmed();
    chkConfigAvancadas->setChecked(v.ligado(QStringLiteral("NFCE-CONF_AVANCADA")));
    // Called even so, since toggled is not emitted when the box already had this state while
    // m_repositorio may have changed.
    aplicaConfigAvancada();
}

// Writes the page into v. The environment put here may still be taken back by AntesDeGravar.
void TPaginaConfigNFCe::Grava(TValoresConfiguracao &v)
{
    // Pads the id to six digits so that Carrega can cut it off again: "1" becomes "0000001", whose
    // last six are "000001". An empty id gives "000000".
    v.define(QStringLiteral("NFCE_TOKEN"),
             (QStringLiteral("000000") + edtIdToken->text()).right(6) + edtToken->text());
    if (rbNaoUtilizada->isChecked()) {
        v.define(kAmbiente, QStringLiteral("0"));
    } else if (rbHomologacao->isChecked()) {
        v.define(kAmbiente, QStringLiteral("2"));
        // Homologation needs a next number to start from: empty or "0" becomes "1", and a
        // numbering already under way, such as "57", is kept.
        const QString prox = v.valor(QStringLiteral("NFCE_PROXNF_HOMOLOGACAO")).trimmed();
        if (prox.isEmpty() || prox == QLatin1String("0"))
            v.define(QStringLiteral("NFCE_PROXNF_HOMOLOGACAO"), QStringLiteral("1"));
    } else {
        v.define(kAmbiente, QStringLiteral("1"));
        v.define(kSerie, cbSerie->currentText());
    }
    v.define(QStringLiteral("NUMCERTIFICADO"), edtNumSerieCertificado->text().trimmed());
    v.define(QStringLiteral("CAMINHO_XML"), edtCaminhoXML->text());
    v.define(QStringLiteral("NFCE_VERSAO"), QStringLiteral("4.00"));
    v.liga(QStringLiteral("NFCE_DADOS_INTERMEDIADOR"), chkDadosIntermediador->isChecked());
    v.liga(QStringLiteral("NFCE_IMPRIME_NFCE"), chkImprimirNFCe->isChecked());
    v.liga(QStringLiteral("NFCE-CONF_AVANCADA"), chkConfigAvancadas->isChecked());
}

// Unlike Grava, which writes the series for production alone, this also passes the one shown for
// homologation. With "Não Utilizada" v is left as it is.
void TPaginaConfigNFCe::ValoresVerificacao(TValoresConfiguracao &v) const
{
    // The checks see the series shown (homologation shows its single series "1").
    if (!rbNaoUtilizada->isChecked())
        v.define(kSerie, cbSerie->currentText());
}

// Handles the move from homologation to production, which first cancels the homologation sales. It
// corrects v after a failure, so it has to run once Grava has filled v; a later Grava would write
// "1" again.
bool TPaginaConfigNFCe::AntesDeGravar(TValoresConfiguracao &v)
{
    // sAmbienteNFCe is the environment last loaded or saved, the button is the new choice. Only
    // "2" with production checked goes on; a station already at "1" or coming from "0" has nothing
    // to cancel.
    if (!rbProducao->isChecked() || sAmbienteNFCe != QLatin1String("2"))
        return true;
    // The test documents first; the environment changes only once all of them are done, else it stays
    // (with the series it had) and the rest of the page is saved all the same.
    QList<TFalhaCancelamentoHomologacao> falhas;
    try {
        falhas = CancelaVendasHomologacaoNFCe(m_contexto.conexao, m_contexto.campos.idFuncionarioAtual);
    } catch (const std::exception &e) {
        // An exception becomes a failure entry with number 0, so it is shown and blocks the change
        // like any document that could not be cancelled.
        falhas.append({0, QString::fromUtf8(e.what())});
    }
    if (!falhas.isEmpty()) {
        shared::MostraMensagem(MensagemFalhaProducaoNFCe(falhas), platform::MessageKind::Warning);
        // Puts "2" and the earlier series back over what Grava wrote. The radio button still shows
        // production.
        v.define(kAmbiente, sAmbienteNFCe);
        v.define(kSerie, m_contexto.valores.valor(kSerie));
    }
    return true;
}

// Brings the running program in line with the saved page. The environment is read from
// m_contexto.valores and not from the buttons, because AntesDeGravar may have kept "2"; the next
// save with production checked then tries the cancellation again.
void TPaginaConfigNFCe::AposGravar()
{
    TCFeDados::sNumCertificado = edtNumSerieCertificado->text().trimmed();
    sAmbienteNFCe = m_contexto.valores.valor(kAmbiente);
}

// Fits the series controls to the chosen environment. Carrega calls it as well as the three radio
// buttons.
void TPaginaConfigNFCe::ambienteClick()
{
    const bool producao = rbProducao->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lbSerie, cbSerie, btnNovaSerie, btnAlterarSerie})
        w->setVisible(producao);
    if (rbNaoUtilizada->isChecked()) {
        cbSerie->clear();
    } else if (rbHomologacao->isChecked()) {
        // Homologation gets the fixed series "1". The list is hidden then, but ValoresVerificacao
        // still reads its text.
        cbSerie->clear();
        cbSerie->addItem(QStringLiteral("1"));
        cbSerie->setCurrentIndex(0);
    } else {
        // Starts from the stored series, so a series picked but not saved is lost when the user
        // switches to another environment and back.
        AtualizaSeries(m_contexto.valores.valor(kSerie));
    }
    btnAlterarSerie->setEnabled(!cbSerie->currentText().isEmpty());
}

// Reads the series again from the database and selects the given one. After a failed query the
// error is reported, the list stays empty and "Alterar" ends up disabled.
void TPaginaConfigNFCe::AtualizaSeries(const QString &selecionar)
{
    cbSerie->clear();
    try {
        cbSerie->addItems(seriesProducao(m_contexto.conexao));
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), e);
    }
    // Filling an empty combo box selects its first entry by itself. This replaces that choice:
    // findText gives -1 for a series not in the list, which leaves none selected instead of a
    // wrong one.
    cbSerie->setCurrentIndex(cbSerie->findText(selecionar.trimmed()));
    btnAlterarSerie->setEnabled(!cbSerie->currentText().isEmpty());
}

// Opens the series form to add or alter. sSerieCadastrada serves both ways: it takes in the series
// to alter and brings back the one to select.
void TPaginaConfigNFCe::serieClick(bool alterar)
{
    QString cadastrada;
    {
        TFormCadSerieNFCe f(m_contexto.conexao, this);
        if (alterar)
            f.sSerieCadastrada = cbSerie->currentText();
        exibeDialogo(f);
        cadastrada = f.sSerieCadastrada;
    }
    // An empty result leaves the list and its selection as they were; otherwise the list is read
    // again so that it contains the series.
    if (!cadastrada.isEmpty())
        AtualizaSeries(cadastrada);
}

// Locks the serial number and its button only when the advanced settings are ticked and
// m_repositorio is "1". Ticked with any other value, the number can still be edited.
void TPaginaConfigNFCe::aplicaConfigAvancada()
{
    btnDefinirConfiguracoes->setEnabled(chkConfigAvancadas->isChecked());
    const bool bloqueia = chkConfigAvancadas->isChecked() && m_repositorio == QLatin1String("1");
    edtNumSerieCertificado->setEnabled(!bloqueia);
    btnCertificado->setEnabled(!bloqueia);
}

// An empty result leaves the serial number unchanged. A chosen one goes into the field alone and
// is stored when Grava runs.
void TPaginaConfigNFCe::SelecionaCertificadoWindows()
{
    if (const auto serie = fiscal::SelecionaCertificadoToken(
            this, fonteCertificados, QStringLiteral("Certificado(s) Digital(is) disponível(is)"),
            QStringLiteral("Selecione o Certificado Digital para uso no aplicativo")))
        edtNumSerieCertificado->setText(*serie);
}

// Same handling as the Windows choice, with the other selection dialog and the same
// fonteCertificados.
void TPaginaConfigNFCe::SelecionaCertificadoTavil()
{
    if (const auto serie = fiscal::SelecionaCertificadoTavil(this, fonteCertificados))
        edtNumSerieCertificado->setText(*serie);
}

void TPaginaConfigNFCe::avisaPastaXML()
{
    shared::MostraMensagem(shared::kAvisoMudancaPastaXML, platform::MessageKind::Information);
}

} // namespace tavil::pos
