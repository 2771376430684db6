/*
 * Lets the user choose which fiscal XMLs to copy, then runs the copy and reports how it ended. The
 * constructor builds and wires the widgets; the first show fills in dates, series and the initial
 * model. After that the click handlers keep the controls consistent with DisponiveisCopiaXml, and
 * Opcoes turns their state into the options of a run. btnSalvarClick checks those options, asks
 * for the output file and hands everything to TCopiaXml, which works on the dialog's own
 * connection. Keys go through FormKeyDown while the dialog is visible.
 */
#include "shared/xml_copy/ui/form_copia_xml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/key_preview.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::shared {

namespace {

// Doubles as the marker for "no series filter": Opcoes compares the combo's text with it and
// leaves the series empty on a match.
const QString kTodas = QStringLiteral("Todas");

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const char *texto)
{
    // Read as UTF-8 because captions passed here contain accented letters.
    return nomeado(new QCheckBox(QString::fromUtf8(texto), pai), nome);
}

QLineEdit *numero(QWidget *pai, const char *nome)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaxLength(9);
    // The validator accepts an empty field, so btnSalvarClick has to test for one itself. The
    // field owns the validator and deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
    return e;
}

QDateEdit *campoData(QWidget *pai, const char *nome)
{
    auto *d = nomeado(new QDateEdit(pai), nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// A "De:" / "Até:" pair on a panel of its own.
QWidget *faixa(QWidget *pai, const char *nome, QWidget *de, QWidget *ate)
{
    // Both fields move onto the panel, so rbPeriodoClick can show or hide the pair with its labels
    // in one call.
    auto *painel = nomeado(new QWidget(pai), nome);
    de->setParent(painel);
    ate->setParent(painel);
    auto *linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    auto *rotuloDe = new QLabel(QStringLiteral("De:"), painel);
    rotuloDe->setBuddy(de);
    auto *rotuloAte = new QLabel(QStringLiteral("Até:"), painel);
    rotuloAte->setBuddy(ate);
    linha->addWidget(rotuloDe);
    linha->addWidget(de, 1);
    linha->addSpacing(12);
    linha->addWidget(rotuloAte);
    linha->addWidget(ate, 1);
    return painel;
}

// The initial value of EscolheArquivo. An empty result means the user cancelled, and
// btnSalvarClick then stops without a message.
QString EscolheArquivoPadrao(QWidget *pai, const QString &pasta, const QString &nome)
{
    QFileDialog dialogo(pai, QStringLiteral("Salvar"), pasta, QStringLiteral("Arquivo Texto (*.txt)"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without an extension.
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    dialogo.selectFile(nome);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().front();
}

} // namespace

TfrmCopiaXml::TfrmCopiaXml(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), EscolheArquivo(EscolheArquivoPadrao), m_conexao(conexao),
      m_teclas(new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) { return FormKeyDown(e); }))
{
    setObjectName(QStringLiteral("frmCopiaXml"));
    setWindowTitle(QStringLiteral("Copiar XMLs"));
    auto *coluna = new QVBoxLayout(this);

    lblExplicacao = nomeado(
        new QLabel(
            QStringLiteral("Assistente para cópia dos XMLs de documentos fiscais emitidos pelo Tavil Store"),
            this),
        "lblExplicacao");
    lblExplicacao->setWordWrap(true);
    coluna->addWidget(lblExplicacao);

    gbModelo = nomeado(new QGroupBox(QStringLiteral("Selecione modelo e série"), this), "gbModelo");
    auto *modelos = new QGridLayout(gbModelo);
    chkNFe = caixa(gbModelo, "chkNFe", "NFe");
    chkNFCe = caixa(gbModelo, "chkNFCe", "NFCe");
    chkSat = caixa(gbModelo, "chkSat", "CFe Sat");
    chkCTe = caixa(gbModelo, "chkCTe", "CTe");
    lblSerie = nomeado(new QLabel(QStringLiteral("Série:"), gbModelo), "lblSerie");
    cbSerie = nomeado(new QComboBox(gbModelo), "cbSerie");
    lblSerie->setBuddy(cbSerie);
    modelos->addWidget(chkNFe, 0, 0);
    modelos->addWidget(chkNFCe, 0, 1);
    modelos->addWidget(chkSat, 0, 2);
    modelos->addWidget(chkCTe, 0, 3);
    modelos->addWidget(lblSerie, 1, 0);
    modelos->addWidget(cbSerie, 1, 1, 1, 2);
    coluna->addWidget(gbModelo);

    gbPeriodo = nomeado(new QGroupBox(QStringLiteral("Selecione o período ou intervalo de numeração"), this),
                        "gbPeriodo");
    auto *periodo = new QVBoxLayout(gbPeriodo);
    auto *escolha = new QHBoxLayout;
    rbPeriodo = nomeado(new QRadioButton(QStringLiteral("Período"), gbPeriodo), "rbPeriodo");
    rbNumero = nomeado(new QRadioButton(QStringLiteral("Número"), gbPeriodo), "rbNumero");
    rbPeriodo->setChecked(true);
    escolha->addWidget(rbPeriodo);
    escolha->addWidget(rbNumero);
    escolha->addStretch(1);
    periodo->addLayout(escolha);
    dtpInicial = campoData(gbPeriodo, "dtpInicial");
    dtpFinal = campoData(gbPeriodo, "dtpFinal");
    pnlPeriodo = faixa(gbPeriodo, "pnlPeriodo", dtpInicial, dtpFinal);
    edtDeNum = numero(gbPeriodo, "edtDeNum");
    edtAteNum = numero(gbPeriodo, "edtAteNum");
    pnlNumero = faixa(gbPeriodo, "pnlNumero", edtDeNum, edtAteNum);
    // rbPeriodo was checked before its signal is connected, so rbPeriodoClick has not run and the
    // number panel must be hidden by hand.
    pnlNumero->hide();
    periodo->addWidget(pnlPeriodo);
    periodo->addWidget(pnlNumero);
    chkDataAutorizacao =
        caixa(gbPeriodo, "chkDataAutorizacao", "Considerar a data de autorização do documento");
    periodo->addWidget(chkDataAutorizacao);
    coluna->addWidget(gbPeriodo);

    chkCompactar = caixa(this, "chkCompactar", "Gerar arquivo compactado (.zip)");
    chkCompactar->setChecked(true);
    chkEmail = caixa(this, "chkEmail", "Enviar arquivo por e-mail");
    coluna->addWidget(chkCompactar);
    coluna->addWidget(chkEmail);

    auto *botoes = new QHBoxLayout;
    btnSalvar = nomeado(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    // Without this QDialog could press the button on Enter from another field; FormKeyDown decides
    // what Enter does.
    btnSalvar->setAutoDefault(false);
    btnSalvar->setToolTip(QStringLiteral("Salvar (F3)"));
    btnSair = nomeado(new QPushButton(QStringLiteral("Sair"), this), "btnSair");
    btnSair->setAutoDefault(false);
    btnSair->hide();
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    coluna->addStretch(1);
    coluna->addLayout(botoes);

    // `clicked` comes from the user's action and not from setChecked, which is why FormShow calls
    // chkNFeClick itself. The four boxes share one handler because what is available depends on
    // their combination.
    for (QCheckBox *c : {chkNFe, chkNFCe, chkSat, chkCTe})
        connect(c, &QCheckBox::clicked, this, [this] { chkNFeClick(); });
    // `toggled` also fires on setChecked, so the panels follow when chkNFeClick forces the period.
    // One connection is enough: the two radio buttons share a parent and exclude each other, so a
    // change of either toggles this one.
    connect(rbPeriodo, &QRadioButton::toggled, this, [this] { rbPeriodoClick(); });
    connect(chkCompactar, &QCheckBox::toggled, this, [this] { chkCompactarClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Each call places its second widget after its first, so the calls must stay in chain order.
    // Enter walks the same path through focusNextChild; hidden or disabled fields are skipped.
    setTabOrder(chkNFe, chkNFCe);
    setTabOrder(chkNFCe, chkSat);
    setTabOrder(chkSat, chkCTe);
    setTabOrder(chkCTe, cbSerie);
    setTabOrder(cbSerie, rbPeriodo);
    setTabOrder(rbPeriodo, rbNumero);
    setTabOrder(rbNumero, dtpInicial);
    setTabOrder(dtpInicial, dtpFinal);
    setTabOrder(dtpFinal, edtDeNum);
    setTabOrder(edtDeNum, edtAteNum);
    setTabOrder(edtAteNum, chkDataAutorizacao);
    setTabOrder(chkDataAutorizacao, chkCompactar);
    setTabOrder(chkCompactar, chkEmail);
    setTabOrder(chkEmail, btnSalvar);
    resize(480, 400);
}

void TfrmCopiaXml::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    m_teclas->ativa(true);
    // A dialog hidden and shown again gets here a second time. The flag keeps FormShow from
    // resetting what the user has chosen, while the key handling above is switched back on at each
    // show.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
}

void TfrmCopiaXml::hideEvent(QHideEvent *evento)
{
    m_teclas->ativa(false);
    QDialog::hideEvent(evento);
}

void TfrmCopiaXml::FormShow()
{
    CopiaGlifos({{btnSalvar, QStringLiteral("BitBtnOK")}});
    const QDate hoje = QDate::currentDate();
    // The whole current month: opened on 10 February 2024, the range is 01/02/2024 to 29/02/2024.
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    CarregaSeries();
    // sModelo is read only here, so it must be set before the first show. A value other than the
    // three tested below ticks NF-e.
    QCheckBox *marcada = chkNFe;
    if (sModelo == QLatin1String("CTe"))
        marcada = chkCTe;
    else if (sModelo == QLatin1String("NFCe"))
        marcada = chkNFCe;
    else if (sModelo == QLatin1String("Sat"))
        marcada = chkSat;
    marcada->setChecked(true);
    // Run by hand to bring the dependent controls in line with the initial ticks. chkNFeClick also
    // puts the focus on Salvar.
    chkCompactarClick();
    chkNFeClick();
}

void TfrmCopiaXml::CarregaSeries()
{
    cbSerie->clear();
    cbSerie->addItem(kTodas);
    cbSerie->addItems(SeriesCopiaXml(m_conexao));
    cbSerie->setCurrentIndex(0);
}

// Applies the availability rules after a change of models. With NF-e and NFC-e ticked, for
// example, number and series are disabled, the period is selected and the series goes back to
// "Todas".
void TfrmCopiaXml::chkNFeClick()
{
    const TDisponiveisCopiaXml d = DisponiveisCopiaXml(Opcoes().modelos);
    lblSerie->setEnabled(d.serie);
    cbSerie->setEnabled(d.serie);
    rbNumero->setEnabled(d.numero);
    // Disabling rbNumero does not uncheck it, and Opcoes reads only its checked state, so the
    // choice must be moved to the period here.
    if (!d.numero) {
        rbPeriodo->setChecked(true);
        cbSerie->setCurrentIndex(0);
    }
    // Cleared as well as disabled, so the box comes back unticked when the models allow it again.
    if (!d.dataAutorizacao)
        chkDataAutorizacao->setChecked(false);
    chkDataAutorizacao->setEnabled(d.dataAutorizacao);
    btnSalvar->setFocus();
}

void TfrmCopiaXml::rbPeriodoClick()
{
    pnlPeriodo->setVisible(rbPeriodo->isChecked());
    pnlNumero->setVisible(!rbPeriodo->isChecked());
}

void TfrmCopiaXml::chkCompactarClick()
{
    // E-mail is offered only for zipped output. Unticking it here keeps an old choice from
    // returning when compression is ticked again.
    chkEmail->setEnabled(chkCompactar->isChecked());
    if (!chkCompactar->isChecked())
        chkEmail->setChecked(false);
}

// Reads the widgets without changing them, so chkNFeClick can call it just for the models. The
// chosen file and the XML folder stay empty until btnSalvarClick fills them.
TOpcoesCopiaXml TfrmCopiaXml::Opcoes() const
{
    TOpcoesCopiaXml o;
    o.modelos.nfe = chkNFe->isChecked();
    o.modelos.nfce = chkNFCe->isChecked();
    o.modelos.cfeSat = chkSat->isChecked();
    o.modelos.cte = chkCTe->isChecked();
    o.porNumero = rbNumero->isChecked();
    o.dataInicial = dtpInicial->date();
    o.dataFinal = dtpFinal->date();
    o.numeroInicial = edtDeNum->text().trimmed();
    o.numeroFinal = edtAteNum->text().trimmed();
    // A disabled combo may still show a series, for instance when CF-e SAT alone is ticked, so its
    // text counts only while it is enabled.
    if (cbSerie->isEnabled() && cbSerie->currentText() != kTodas)
        o.serie = cbSerie->currentText();
    o.dataAutorizacao = chkDataAutorizacao->isEnabled() && chkDataAutorizacao->isChecked();
    o.compacta = chkCompactar->isChecked();
    o.enviaEmail = chkEmail->isEnabled() && chkEmail->isChecked();
    return o;
}

void TfrmCopiaXml::btnSalvarClick()
{
    TOpcoesCopiaXml opcoes = Opcoes();
    if (!opcoes.modelos.algum()) {
        MostraMensagem(QStringLiteral("Selecione pelo menos um modelo de documento fiscal"),
                       platform::MessageKind::Information);
        return;
    }
    // Both ends of the number range are required; a single document is asked for by giving the
    // same number twice.
    if (opcoes.porNumero && (opcoes.numeroInicial.isEmpty() || opcoes.numeroFinal.isEmpty())) {
        MostraMensagem(
            QStringLiteral("Informe o número inicial e final das notas fiscais que deseja fazer o backup"),
            platform::MessageKind::Information);
        edtDeNum->setFocus();
        return;
    }
    opcoes.arquivoEscolhido = EscolheArquivo(this, PastaInicialCopiaXml(), QStringLiteral("ResumoXMLs"));
    if (opcoes.arquivoEscolhido.isEmpty())
        return;
    opcoes.pastaXml = PastaXML();
    // Executa runs to its end inside this handler, so the local object and its callback last as
    // long as the work does.
    TCopiaXml copia(m_conexao, opcoes);
    copia.Aguarde = [](bool mostra, const QString &mensagem) {
        if (mostra)
            uFuncoesKv::MostraAguarde(0, mensagem, false, false);
        else
            FechaAguarde();
    };
    try {
        copia.Executa();
    } catch (const std::exception &e) {
        // An exception may skip the callback that closes the wait popup, so it is closed here
        // before the message appears.
        FechaAguarde();
        // ErroCopiaXml stores its text through toStdString, which gives UTF-8, hence fromUtf8 to
        // keep the accents.
        MostraMensagem(QStringLiteral("A cópia dos XMLs não foi concluída.\r") + QString::fromUtf8(e.what()),
                       platform::MessageKind::Error);
        return;
    }
    MostraMensagem(QStringLiteral("Cópia de arquivos finalizada"), platform::MessageKind::Information);
}

// Returns true for a key handled here and false for one left to normal processing.
bool TfrmCopiaXml::FormKeyDown(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_F3:
        btnSalvar->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves only when Salvar has the focus and otherwise moves to the next field. As
        // chkNFeClick focuses Salvar, Enter right after ticking a model starts the save.
        if (focusWidget() == btnSalvar)
            btnSalvar->click();
        else
            focusNextChild();
        return true;
    default:
        return false;
    }
}

} // namespace tavil::shared
