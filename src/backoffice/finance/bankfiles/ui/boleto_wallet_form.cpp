/*
 * Edits one boleto wallet configuration of a bank account in a tabbed dialog. The first show loads
 * the wallet into m_ctx and copies it to the controls; then the bank's presentation and the
 * generation rules decide what is visible, enabled or forced. OK goes the other way: the controls
 * are collected into m_ctx, validated and written. Tag, idConta and impressoraBoleto feed the
 * load, so they have to be set before the dialog is shown. The leave handlers work on temporary
 * wallets and change only the boxes.
 */
#include "backoffice/finance/bankfiles/ui/boleto_wallet_form.h"
#include "backoffice/finance/bankfiles/ui/itau_connection_form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "backoffice/finance/bankfiles/boleto_wallet.h"
#include "backoffice/finance/bankfiles/pem_extraction.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// The object name isn't decoration: focaCampo finds the control by it when a validation names a
// field. A size of 0 leaves Qt's own length limit in place.
QLineEdit *edita(QWidget *dono, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// The star in the pattern makes an empty box acceptable. That matters because editingFinished is
// emitted only for acceptable input, and the leave handlers also have to run when a box was
// cleared.
QLineEdit *numero(QWidget *dono, const char *nome, int digitos)
{
    auto *e = edita(dono, nome, digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QComboBox *lista(QWidget *dono, const char *nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Empty or unreadable text gives nullopt rather than 0, so a cleared box stays distinct from a
// typed 0.
std::optional<qint64> inteiro(const QLineEdit *e)
{
    bool ok = false;
    const qint64 v = e->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The reverse of inteiro: a missing value empties the box.
void mostra(QLineEdit *e, const std::optional<qint64> &v)
{
    e->setText(v ? QString::number(*v) : QString());
}

// Dots are taken as thousands separators and dropped before parsing, so "1.234,50" is parsed as
// "1234,50" and a dot can't serve as the decimal mark. Empty or unreadable text gives no value.
std::optional<platform::Currency> moeda(const QLineEdit *e)
{
    platform::Currency v;
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    if (t.isEmpty() || !platform::Currency::tryParse(t, &v))
        return std::nullopt;
    return v;
}

void mostra(QLineEdit *e, const std::optional<platform::Currency> &v)
{
    e->setText(v ? platform::FormatFloat(QStringLiteral(",0.00"), *v) : QString());
}

// The index is set last because adding rows to an empty combo selects the first one by itself. An
// index of -1 then leaves the combo without a selection, which is how a stored value missing from
// the list appears.
void preenche(QComboBox *c, const QStringList &linhas, int indice)
{
    c->clear();
    c->addItems(linhas);
    c->setCurrentIndex(indice);
}

} // namespace

TFormConfBoletoDeCobranca::TFormConfBoletoDeCobranca(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormConfBoletoDeCobranca"));
    setWindowTitle(QStringLiteral("Configuração do Boleto de Cobrança"));
    auto *raiz = new QVBoxLayout(this);

    auto *cabecalho = new QGridLayout;
    lblBanco = new QLabel(this);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    lblAgencia = new QLabel(this);
    lblAgencia->setObjectName(QStringLiteral("lblAgencia"));
    lblConta = new QLabel(this);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    edtCarteira = edita(this, "edtCarteira", 10);
    edtCarteira->setReadOnly(true);
    // Without focus the box is also left out when Enter or the arrow keys walk through the fields.
    edtCarteira->setFocusPolicy(Qt::NoFocus);
    cabecalho->addWidget(lblBanco, 0, 0, 1, 3);
    cabecalho->addWidget(lblAgencia, 1, 0);
    cabecalho->addWidget(lblConta, 1, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Carteira:"), this), 1, 2, Qt::AlignRight);
    cabecalho->addWidget(edtCarteira, 1, 3);
    raiz->addLayout(cabecalho);

    pgcConfig = new QTabWidget(this);
    pgcConfig->setObjectName(QStringLiteral("pgcConfig"));
    // The pages come before the wiring below, as they create btnArquivoPfx, btnExtrair, cbGeracao
    // and the boxes that get connected.
    tsBoletoRemessa = criaPaginaBoleto();
    tsInstrucoes = criaPaginaInstrucoes();
    tsFerramentas = criaPaginaFerramentas();
    pgcConfig->addTab(tsBoletoRemessa, QStringLiteral("Boleto/Remessa"));
    pgcConfig->addTab(tsInstrucoes, QStringLiteral("Instruções Boleto"));
    pgcConfig->addTab(tsFerramentas, QStringLiteral("Ferramentas"));
    // The tools tab is addressed by its position, 2, here and in aplicaRegrasGeracao; a tab
    // inserted before it would shift that number. It stays hidden until the rules ask for it.
    pgcConfig->setTabVisible(2, false);
    raiz->addWidget(pgcConfig, 1);

    auto *rodape = new QHBoxLayout;
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    rodape->addWidget(chkAtivo);
    rodape->addStretch();
    rodape->addWidget(btnExcluir);
    rodape->addWidget(btnOK);
    rodape->addWidget(btnCancelar);
    raiz->addLayout(rodape);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one. Here Enter
    // is for moving to the next field, see eventFilter.
    for (QPushButton *b : {btnExcluir, btnOK, btnCancelar, btnArquivoPfx, btnExtrair}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(btnOK, &QPushButton::clicked, this, &TFormConfBoletoDeCobranca::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnExcluir, &QPushButton::clicked, this, &TFormConfBoletoDeCobranca::btnExcluirClick);
    connect(btnExtrair, &QPushButton::clicked, this, &TFormConfBoletoDeCobranca::btnExtrairClick);
    // When escolheArquivoPfx is set it replaces the file dialog. An empty answer means cancelled
    // and keeps the path already in the box.
    connect(btnArquivoPfx, &QPushButton::clicked, this, [this] {
        const QString arquivo =
            escolheArquivoPfx
                ? escolheArquivoPfx()
                : QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo Certificado PFX"), QString(),
                                               QStringLiteral("Certificado A1 (*.pfx *.p12);;Todos (*)"));
        if (!arquivo.isEmpty())
            edtArquivoPfx->setText(arquivo);
    });
    // Loading changes this combo too. The guard keeps the rules from running on a half-filled
    // form; aplicaApresentacao calls them itself once the values are in place.
    connect(cbGeracao, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carregado)
            aplicaRegrasGeracao();
    });
    // The event filter consumes Enter and moves the focus instead, so these handlers run when the
    // focus leaves the box.
    connect(edtDiasProtesto, &QLineEdit::editingFinished, this, &TFormConfBoletoDeCobranca::saiDiasProtesto);
    connect(edtDiasNegativar, &QLineEdit::editingFinished, this,
            &TFormConfBoletoDeCobranca::saiDiasNegativar);
    connect(edtFaixaIni, &QLineEdit::editingFinished, this, &TFormConfBoletoDeCobranca::saiFaixaInicial);
    // Has to come after addTab: the pages are created without a parent and become descendants of
    // the dialog only there. A field created later would miss the F1, Enter and arrow handling.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QRadioButton *>(w) || w == memTextoBanco)
            w->installEventFilter(this);
    resize(760, 600);
}

QWidget *TFormConfBoletoDeCobranca::criaPaginaBoleto()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("tsBoletoRemessa"));
    auto *g = new QGridLayout(p);
    auto *esq = new QFormLayout;
    // Kept as a member because whole rows, label included, are shown and hidden later through
    // setRowVisible.
    m_esq = esq;
    auto *dir = new QFormLayout;
    g->addLayout(esq, 0, 0);
    g->addLayout(dir, 0, 1);

    cbTipoCart = lista(p, "cbTipoCart");
    edtCodCedente = edita(p, "edtCodCedente", 15);
    edtConvenio = edita(p, "edtConvenio", 10);
    cbEspecie = lista(p, "cbEspecie");
    cbAceite = lista(p, "cbAceite");
    // coleta goes by position: row 1 is stored as "N" and anything else as "S".
    cbAceite->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    edtLocalPgto = edita(p, "edtLocalPgto", 100);
    dblPortador = lista(p, "dblPortador");
    edtCodTransmissao = edita(p, "edtCodTransmissao", 30);
    edtPostoBeneficiario = numero(p, "edtPostoBeneficiario", 2);
    cbGeracao = lista(p, "cbGeracao");
    // modoApi tests for row 1, so the order of these two rows is part of the logic.
    cbGeracao->addItems({QStringLiteral("Remessa"), QStringLiteral("API")});
    lblClientId = new QLabel(QStringLiteral("Client ID:"), p);
    edtClientId = edita(p, "edtClientId", 100);
    lblClientSecret = new QLabel(QStringLiteral("Client Secret:"), p);
    edtClientSecret = edita(p, "edtClientSecret", 100);
    edtClientSecret->setEchoMode(QLineEdit::Password);
    edtDeveloperKey = edita(p, "edtDeveloperKey", 100);
    edtDeveloperKey->setEchoMode(QLineEdit::Password);
    chkBoletoHibrido = new QCheckBox(QStringLiteral("Informar PIX (Boleto Híbrido)"), p);
    chkBoletoHibrido->setObjectName(QStringLiteral("chkBoletoHibrido"));

    esq->addRow(QStringLiteral("Tipo:"), cbTipoCart);
    esq->addRow(QStringLiteral("Código do beneficiário:"), edtCodCedente);
    esq->addRow(QStringLiteral("Código do convênio:"), edtConvenio);
    esq->addRow(QStringLiteral("Espécie:"), cbEspecie);
    esq->addRow(QStringLiteral("Aceite:"), cbAceite);
    esq->addRow(QStringLiteral("Local Pagto:"), edtLocalPgto);
    esq->addRow(QStringLiteral("Portador:"), dblPortador);
    esq->addRow(QStringLiteral("Código Transmissão:"), edtCodTransmissao);
    esq->addRow(QStringLiteral("Posto Beneficiário:"), edtPostoBeneficiario);
    esq->addRow(QStringLiteral("Geração via:"), cbGeracao);
    esq->addRow(lblClientId, edtClientId);
    esq->addRow(lblClientSecret, edtClientSecret);
    esq->addRow(QStringLiteral("Developer Key:"), edtDeveloperKey);
    esq->addRow(QString(), chkBoletoHibrido);

    edtFaixaIni = numero(p, "edtFaixaIni", 10);
    edtFaixaFim = numero(p, "edtFaixaFim", 10);
    edtFaixaAtual = numero(p, "edtFaixaAtual", 10);
    edtNumRemessa = numero(p, "edtNumRemessa", 10);
    // Not made with numero, whose validator would refuse the decimal mark; moeda reads this text
    // and turns what it can't parse into no value.
    edtMulta = edita(p, "edtMulta", 12);
    edtJuros = edita(p, "edtJuros", 12);
    lblJuros = new QLabel(QStringLiteral("Juros (%):"), p);
    // Radio buttons exclude each other among the children of one parent. This panel keeps the
    // daily/monthly pair apart from the protest pair, which has its own group box.
    auto *periodo = new QWidget(p);
    periodo->setObjectName(QStringLiteral("pnlJurosTipo"));
    auto *lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(0, 0, 0, 0);
    rbDiario = new QRadioButton(QStringLiteral("Diário"), periodo);
    rbDiario->setObjectName(QStringLiteral("rbDiario"));
    rbMensal = new QRadioButton(QStringLiteral("Mensal"), periodo);
    rbMensal->setObjectName(QStringLiteral("rbMensal"));
    lp->addWidget(rbDiario);
    lp->addWidget(rbMensal);
    edtDiasProtesto = numero(p, "edtDiasProtesto", 2);
    edtDiasNegativar = numero(p, "edtDiasNegativar", 2);
    pnlProtestar = new QGroupBox(QStringLiteral("Protestar"), p);
    pnlProtestar->setObjectName(QStringLiteral("pnlProtestar"));
    auto *lpr = new QHBoxLayout(pnlProtestar);
    rbDiasCorridos = new QRadioButton(QStringLiteral("Dias Corridos"), pnlProtestar);
    rbDiasCorridos->setObjectName(QStringLiteral("rbDiasCorridos"));
    rbDiasUteis = new QRadioButton(QStringLiteral("Dias Úteis"), pnlProtestar);
    rbDiasUteis->setObjectName(QStringLiteral("rbDiasUteis"));
    lpr->addWidget(rbDiasCorridos);
    lpr->addWidget(rbDiasUteis);
    chkJuroMultaApos = new QCheckBox(QStringLiteral("Juro/Multa após vencimento"), p);
    chkJuroMultaApos->setObjectName(QStringLiteral("chkJuroMultaApos"));
    lblTipoCobranca = new QLabel(QStringLiteral("Tipo de Cobrança:"), p);
    cbTipoCobranca = lista(p, "cbTipoCobranca");
    cbOcorrencia = lista(p, "cbOcorrencia");
    cbOcorrencia->addItems(ListaOcorrencias341());
    cbCnab = lista(p, "cbCnab");
    // mostraCarteira selects by position, 0 for 240 and 1 for 400, while coleta stores the text.
    cbCnab->addItems({QStringLiteral("240"), QStringLiteral("400")});

    dir->addRow(QStringLiteral("Faixa Inicial:"), edtFaixaIni);
    dir->addRow(QStringLiteral("Faixa Final:"), edtFaixaFim);
    dir->addRow(QStringLiteral("Faixa Atual:"), edtFaixaAtual);
    dir->addRow(QStringLiteral("Núm. da Remessa:"), edtNumRemessa);
    dir->addRow(QStringLiteral("Multa (%):"), edtMulta);
    dir->addRow(lblJuros, edtJuros);
    dir->addRow(QString(), periodo);
    dir->addRow(QStringLiteral("Dias para protesto:"), edtDiasProtesto);
    dir->addRow(QStringLiteral("Dias para Negativar:"), edtDiasNegativar);
    dir->addRow(pnlProtestar);
    dir->addRow(chkJuroMultaApos);
    dir->addRow(lblTipoCobranca, cbTipoCobranca);
    dir->addRow(QStringLiteral("Código da Ocorrência:"), cbOcorrencia);
    dir->addRow(QStringLiteral("CNAB:"), cbCnab);
    return p;
}

QWidget *TFormConfBoletoDeCobranca::criaPaginaInstrucoes()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("tsInstrucoes"));
    auto *f = new QFormLayout(p);
    for (int i = 0; i < 5; ++i) {
        // Names count from 1 and the array from 0: edtLinhaInst[0] is "edtLinhaInst1". The
        // temporary byte array lives until the call ends, which is enough because edita copies the
        // name.
        edtLinhaInst[i] = edita(p, QByteArray("edtLinhaInst" + QByteArray::number(i + 1)).constData(), 40);
        f->addRow(QStringLiteral("Linha %1:").arg(i + 1), edtLinhaInst[i]);
    }
    memTextoBanco = new QPlainTextEdit(p);
    // Takes its name from the shared field constant, which lets focaCampo recognise this box and
    // open the instructions tab for it.
    memTextoBanco->setObjectName(campo_carteira::TextoBanco);
    memTextoBanco->setFont(QFont(QStringLiteral("Arial"), 7));
    memTextoBanco->setMaximumHeight(90);
    f->addRow(QStringLiteral("Texto do Banco:"), memTextoBanco);
    lblLegenda341 = new QLabel(
        QStringLiteral(
            "Instruções em valores:\nNas linhas de instrução podem ser usadas as expressões <Multa> (valor "
            "da multa), <Juro> (valor dos juros) e <DataP> (data do protesto).\nExemplos: \"Após vencto "
            "cobrar multa de <Multa>\", \"Juros de mora de <Juro> ao dia\", \"Protestar a partir do dia "
            "<DataP>\""),
        p);
    lblLegenda341->setObjectName(QStringLiteral("lblLegenda341"));
    lblLegenda341->setWordWrap(true);
    // With automatic detection the label could take <Multa>, <Juro> and <DataP> for tags and
    // swallow them; plain text shows them literally.
    lblLegenda341->setTextFormat(Qt::PlainText);
    f->addRow(lblLegenda341);
    return p;
}

QWidget *TFormConfBoletoDeCobranca::criaPaginaFerramentas()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("tsFerramentas"));
    auto *v = new QVBoxLayout(p);
    auto *grupo = new QGroupBox(QStringLiteral("Extrair chave privada/pública de certificado digital A1"), p);
    auto *f = new QFormLayout(grupo);
    auto *linha = new QHBoxLayout;
    // A path may be long, so 0 asks for no limit of its own; the password box below does the same.
    edtArquivoPfx = edita(grupo, "edtArquivoPfx", 0);
    btnArquivoPfx = new QPushButton(QStringLiteral("..."), grupo);
    btnArquivoPfx->setObjectName(QStringLiteral("btnArquivoPfx"));
    linha->addWidget(edtArquivoPfx);
    linha->addWidget(btnArquivoPfx);
    f->addRow(QStringLiteral("Arquivo Certificado PFX"), linha);
    edtSenhaCertificado = edita(grupo, "edtSenhaCertificado", 0);
    edtSenhaCertificado->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Senha Certificado"), edtSenhaCertificado);
    btnExtrair = new QPushButton(QStringLiteral("Extrair Chave/Certificado"), grupo);
    btnExtrair->setObjectName(QStringLiteral("btnExtrair"));
    f->addRow(btnExtrair);
    v->addWidget(grupo);
    v->addStretch();
    return p;
}

// A connection given to the constructor wins. Without one the shared main connection is used,
// which must then exist before the dialog is shown.
platform::db::Connection &TFormConfBoletoDeCobranca::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Loads on the first show only, so showing the dialog again keeps what was typed. After a failed
// load the reject is queued, because the dialog is still in the middle of being shown; it closes
// as soon as the event loop runs.
void TFormConfBoletoDeCobranca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_carregado && !Carrega())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Both queries run before any control is touched, so a failure leaves the form empty, shows the
// error and keeps m_carregado false.
bool TFormConfBoletoDeCobranca::Carrega()
{
    try {
        m_ctx = CarregaCarteira(conexao(), Tag, idConta, impressoraBoleto);
        m_exibeHibrido = ExibeOpcaoBoletoHibrido(conexao());
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Warning);
        return false;
    }
    // The reference for saiFaixaInicial, which acts only when the start of the range differs from
    // the loaded one.
    m_faixaIniCarregada = m_ctx.carteira.faixaIni;
    // Values first, presentation second: the latter overrides some of them, such as a forced
    // monthly rate or an unticked hybrid option. m_carregado is set last, when the combo's handler
    // may start to react.
    mostraCarteira();
    aplicaApresentacao();
    m_carregado = true;
    pgcConfig->setCurrentIndex(0);
    return true;
}

// Copies the loaded wallet to the controls as it is, reading only m_ctx and the holder list. What
// the bank allows is settled afterwards.
void TFormConfBoletoDeCobranca::mostraCarteira()
{
    const TCarteiraBoleto &c = m_ctx.carteira;
    const QString &banco = m_ctx.codBanco;
    lblBanco->setText(QStringLiteral("Banco:   ") + banco + QLatin1Char('-') + m_ctx.nomeBanco);
    lblAgencia->setText(QStringLiteral("Agência: ") + m_ctx.agencia);
    lblConta->setText(QStringLiteral("Conta:   ") + m_ctx.conta);
    edtCarteira->setText(m_ctx.nomeCarteira);
    chkAtivo->setChecked(c.ativo != 0);

    const QStringList tipos = ListaTiposCarteira(m_ctx.nomeCarteira, banco);
    // A stored kind that isn't in the bank's list gives -1 and shows no selection, rather than
    // silently picking another kind.
    preenche(cbTipoCart, tipos, int(tipos.indexOf(c.tipoCart)));
    cbTipoCart->setEnabled(!tipos.isEmpty());
    const QStringList especies = ListaEspecies(banco);
    preenche(cbEspecie, especies, IndiceQueComeca(especies, c.especie.trimmed()));
    cbAceite->setCurrentIndex(c.aceite == QLatin1String("N") ? 1 : 0);
    edtCodCedente->setText(c.codCedente);
    edtConvenio->setText(c.convenio);
    edtLocalPgto->setText(c.localPgto);
    dblPortador->clear();
    // The blank row has no data behind it; coleta reads that as "no holder".
    dblPortador->addItem(QString(), QVariant());
    for (const auto &[id, descricao] : PortadoresCarteira(conexao()))
        dblPortador->addItem(descricao, id);
    // findData answers -1 for a holder that is no longer listed; max turns that into the blank row
    // 0.
    dblPortador->setCurrentIndex(c.idPortador ? std::max(0, dblPortador->findData(int(*c.idPortador))) : 0);
    edtCodTransmissao->setText(c.codTransmissao);
    edtPostoBeneficiario->setText(c.postoBeneficiario);
    mostra(edtFaixaIni, c.faixaIni);
    mostra(edtFaixaFim, c.faixaFim);
    mostra(edtFaixaAtual, c.faixaAtu);
    mostra(edtNumRemessa, c.numRemessa);
    mostra(edtMulta, c.multa);
    mostra(edtJuros, c.juros);
    (c.jurosTipo == QLatin1String("M") ? rbMensal : rbDiario)->setChecked(true);
    mostra(edtDiasProtesto, c.protestoDias);
    mostra(edtDiasNegativar, c.negativarDias);
    (ApresentacaoBanco(banco, {}).listaProtesto756 && c.codProtesto == QLatin1String("2") ? rbDiasUteis
                                                                                          : rbDiasCorridos)
        ->setChecked(true);
    chkJuroMultaApos->setChecked(c.juroMultaAposVcto.value_or(0) == 1);
    cbOcorrencia->setCurrentIndex(IndiceQueComeca(ListaOcorrencias341(), c.codOcorrencia));
    // Anything other than "240", an empty value included, shows as 400. For a bank without this
    // choice coleta ignores the row.
    cbCnab->setCurrentIndex(c.cnab == QLatin1String("240") ? 0 : 1);
    edtClientId->setText(c.clientId);
    edtClientSecret->setText(c.clientSecret);
    edtDeveloperKey->setText(c.developerKey);
    chkBoletoHibrido->setChecked(c.boletoHibrido == QLatin1String("1"));
    cbGeracao->setCurrentIndex(c.tipoGeracao == 1 ? 1 : 0);
    for (int i = 0; i < 5; ++i)
        edtLinhaInst[i]->setText(c.linhaInst[i]);
    memTextoBanco->setPlainText(c.textoBanco);
}

// Applies what depends on the bank and wallet alone, whichever way boletos are generated. The
// generation rules refine several of the same controls, so they have to run at the end.
void TFormConfBoletoDeCobranca::aplicaApresentacao()
{
    const QString &banco = m_ctx.codBanco;
    const TApresentacaoBanco a = ApresentacaoBanco(banco, m_ctx.nomeCarteira);
    for (QWidget *w : {static_cast<QWidget *>(edtFaixaIni), static_cast<QWidget *>(edtFaixaFim),
                       static_cast<QWidget *>(edtFaixaAtual)})
        w->setEnabled(a.faixas);
    edtMulta->setEnabled(a.multaJuros);
    edtJuros->setEnabled(a.multaJuros);
    edtDiasProtesto->setEnabled(a.diasProtesto);
    rbDiario->setEnabled(a.jurosTipoEspecie);
    rbMensal->setEnabled(a.jurosTipoEspecie);
    cbEspecie->setEnabled(a.jurosTipoEspecie);
    lblJuros->setText(a.rotuloTaxaJuros ? QStringLiteral("Taxa de Juros:") : QStringLiteral("Juros (%):"));
    // Overrides the loaded period; a disabled radio button can still be checked from code, so this
    // works whatever the lines above decided.
    if (a.mensalForcado)
        rbMensal->setChecked(true);
    edtPostoBeneficiario->setEnabled(a.postoBeneficiario);
    edtCodTransmissao->setEnabled(a.transmissaoRemessa);
    edtNumRemessa->setEnabled(a.transmissaoRemessa);
    edtDiasNegativar->setEnabled(a.negativar);
    cbOcorrencia->setEnabled(a.ocorrencia341);
    lblLegenda341->setVisible(a.ocorrencia341);
    cbCnab->setEnabled(a.cnab);
    pnlProtestar->setVisible(a.protestar756);
    chkJuroMultaApos->setVisible(a.protestar756);
    // One combo serves two lists: protest codes when this flag is set, charge types otherwise.
    // coleta branches on the same flag and must keep doing so, or it would read a row of one list
    // as a row of the other.
    if (a.listaProtesto756) {
        lblTipoCobranca->setText(QStringLiteral("Código de Protesto:"));
        const QStringList linhas = ListaCodigosProtesto756();
        int i = IndiceQueComeca(linhas, m_ctx.carteira.codProtesto);
        // Without a listed code the protest days decide: none or 0 picks row 1, and 1 or more
        // picks row 0. With 5 days coleta then stores "1", and with none it stores "3".
        if (i < 0)
            i = m_ctx.carteira.protestoDias.value_or(0) < 1 ? 1 : 0;
        preenche(cbTipoCobranca, linhas, i);
        cbTipoCobranca->setEnabled(true);
    } else {
        const QStringList linhas = ListaTiposCobranca();
        // An empty stored type shows as row 0, and coleta turns row 0 back into an empty one, so
        // opening and saving doesn't invent a value.
        const int i =
            m_ctx.carteira.tipoCobranca.isEmpty() ? 0 : IndiceQueComeca(linhas, m_ctx.carteira.tipoCobranca);
        preenche(cbTipoCobranca, linhas, i);
        cbTipoCobranca->setEnabled(a.tipoCobranca);
    }
    edtClientId->setVisible(a.clientId);
    lblClientId->setVisible(a.clientId);
    edtClientSecret->setVisible(a.clientSecret);
    lblClientSecret->setVisible(a.clientSecret);
    // Hidden for every bank at this stage; only the generation rules can bring it back.
    edtDeveloperKey->setVisible(false);
    chkBoletoHibrido->setVisible(a.hibrido);
    // Also unticked, since coleta reads the box even when it is hidden and would save an option
    // that the user can't see.
    if (!a.hibrido)
        chkBoletoHibrido->setChecked(false);
    cbGeracao->setVisible(a.geracao);
    // The row takes its label along; hiding just the widget would leave the label of this row
    // behind.
    m_esq->setRowVisible(cbGeracao, a.geracao);
    m_esq->setRowVisible(edtDeveloperKey, false);
    m_esq->setRowVisible(edtClientId, a.clientId);
    m_esq->setRowVisible(edtClientSecret, a.clientSecret);
    m_esq->setRowVisible(chkBoletoHibrido, a.hibrido);
    aplicaRegrasGeracao();
}

// Both parts are needed: the combo may stand on row 1 from a stored value although the bank
// doesn't offer the choice. Such a wallet counts as file generation and is saved with tipoGeracao
// 0.
bool TFormConfBoletoDeCobranca::modoApi() const
{
    return OfereceGeracao(m_ctx.codBanco) && cbGeracao->currentIndex() == 1;
}

// Runs at the end of the presentation and again whenever the generation combo changes. It
// therefore sets controls both ways instead of only switching them off, so going to API and back
// restores them.
void TFormConfBoletoDeCobranca::aplicaRegrasGeracao()
{
    const QString &banco = m_ctx.codBanco;
    const TRegrasGeracao r = RegrasGeracao(banco, modoApi(), m_exibeHibrido);
    auto linha = [this](QWidget *w, bool visivel) {
        m_esq->setRowVisible(w, visivel);
        w->setVisible(visivel);
    };
    // For a bank without the choice the presentation's settings stand, and only the hybrid rule
    // below still applies.
    if (OfereceGeracao(banco)) {
        edtConvenio->setEnabled(r.convenioTransmissaoRemessa);
        edtCodTransmissao->setEnabled(r.convenioTransmissaoRemessa);
        edtNumRemessa->setEnabled(r.convenioTransmissaoRemessa);
        linha(edtClientId, r.clientId);
        linha(edtClientSecret, r.clientSecret);
        linha(edtDeveloperKey, r.developerKey);
        pgcConfig->setTabVisible(2, r.ferramentas);
        // These controls belong to the bank with its own protest list; for the others the rule's
        // values are not looked at.
        if (ApresentacaoBanco(banco, {}).listaProtesto756) {
            chkJuroMultaApos->setVisible(r.juroMultaApos756);
            for (QWidget *w : {static_cast<QWidget *>(cbEspecie), static_cast<QWidget *>(pnlProtestar),
                               static_cast<QWidget *>(edtPostoBeneficiario)})
                w->setEnabled(r.controles756);
        }
        lblClientId->setText(r.rotulosCresol ? QStringLiteral("Usuário:") : QStringLiteral("Client ID:"));
        lblClientSecret->setText(r.rotulosCresol ? QStringLiteral("Senha:")
                                                 : QStringLiteral("Client Secret:"));
        if (r.tipoTravadoApi) {
            // The third kind in the list is forced, so a bank with this rule needs at least three
            // kinds. The wallet takes the text at once and the combo is locked, which keeps the
            // two in step.
            cbTipoCart->setCurrentIndex(2);
            m_ctx.carteira.tipoCart = cbTipoCart->currentText();
            cbTipoCart->setEnabled(false);
        } else if (r.tipoPelaLista) {
            // Back from the lock: the combo is free again if the bank has kinds at all, the same
            // condition as when loading. The kind selected under the lock stays selected.
            cbTipoCart->setEnabled(cbTipoCart->count() > 0);
        }
    }
    // Applied for every bank, after the presentation has had its say on the same box; hidden again
    // means unticked.
    linha(chkBoletoHibrido, r.hibrido);
    if (!r.hibrido)
        chkBoletoHibrido->setChecked(false);
}

// Copies the controls into m_ctx without judging them; ValidaCarteira does that next. Hidden and
// disabled controls are read too, except where a line below says otherwise, so whatever they hold
// is saved.
void TFormConfBoletoDeCobranca::coleta()
{
    TCarteiraBoleto &c = m_ctx.carteira;
    const QString &banco = m_ctx.codBanco;
    // A bank without kinds has an empty combo; the loaded kind is then kept rather than blanked.
    if (cbTipoCart->count() > 0)
        c.tipoCart = cbTipoCart->currentText();
    c.codCedente = edtCodCedente->text();
    c.convenio = edtConvenio->text();
    // The code is the start of the row: one beginning with "02 -" would be stored as "02", and
    // mostraCarteira finds the row again by that beginning. No selection stores an empty code.
    c.especie = cbEspecie->currentIndex() >= 0 ? cbEspecie->currentText().left(3).trimmed() : QString();
    c.aceite = cbAceite->currentIndex() == 1 ? QStringLiteral("N") : QStringLiteral("S");
    c.localPgto = edtLocalPgto->text();
    c.faixaIni = inteiro(edtFaixaIni);
    c.faixaFim = inteiro(edtFaixaFim);
    c.faixaAtu = inteiro(edtFaixaAtual);
    for (int i = 0; i < 5; ++i)
        c.linhaInst[i] = edtLinhaInst[i]->text();
    c.codTransmissao = edtCodTransmissao->text();
    const QVariant portador = dblPortador->currentData();
    // The blank row's missing data becomes nullopt, so no holder is saved instead of holder 0.
    c.idPortador = portador.isValid() ? std::optional<qint64>(portador.toInt()) : std::nullopt;
    c.textoBanco = memTextoBanco->toPlainText();
    c.postoBeneficiario = edtPostoBeneficiario->text();
    c.multa = moeda(edtMulta);
    c.juros = moeda(edtJuros);
    c.protestoDias = inteiro(edtDiasProtesto);
    c.numRemessa = inteiro(edtNumRemessa);
    c.negativarDias = inteiro(edtDiasNegativar);
    c.jurosTipo = rbMensal->isChecked() ? QStringLiteral("M") : QStringLiteral("D");
    if (ApresentacaoBanco(banco, {}).listaProtesto756) {
        static const char *codigos[] = {"1", "3", "8"};
        const int i = cbTipoCobranca->currentIndex();
        // Rows 0, 1 and 2 become codes 1, 3 and 8. Any other row, and no selection at all, becomes
        // 9.
        c.codProtesto = i >= 0 && i < 3 ? QLatin1String(codigos[i]) : QStringLiteral("9");
        // The combo shows protest codes in this case, so the charge type keeps its loaded value,
        // cut to five characters.
        c.tipoCobranca = c.tipoCobranca.left(5);
    } else {
        c.codProtesto = rbDiasUteis->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
        // The first row and no selection both mean "no type"; from the second row on, the first
        // five characters are stored.
        c.tipoCobranca =
            cbTipoCobranca->currentIndex() <= 0 ? QString() : cbTipoCobranca->currentText().left(5);
    }
    c.codOcorrencia = cbOcorrencia->currentIndex() >= 0 ? cbOcorrencia->currentText().left(2) : QString();
    // The combo displays 400 even for an empty value, so for a bank that doesn't use the field the
    // enabled state decides, not the text.
    c.cnab = cbCnab->isEnabled() ? cbCnab->currentText() : QString();
    c.juroMultaAposVcto = chkJuroMultaApos->isChecked() ? 1 : 0;
    c.ativo = chkAtivo->isChecked() ? 1 : 0;
    c.clientId = edtClientId->text();
    c.clientSecret = edtClientSecret->text();
    c.developerKey = edtDeveloperKey->text();
    // Goes through modoApi rather than the combo's row, so a bank that doesn't offer the choice is
    // stored as 0.
    c.tipoGeracao = modoApi() ? 1 : 0;
    c.boletoHibrido = chkBoletoHibrido->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// An empty or unknown name does nothing. The tab is switched first because a control on a page
// that isn't showing is not visible and would fail the test before setFocus. Every field other
// than the bank's text is looked for on the first tab.
void TFormConfBoletoDeCobranca::focaCampo(const QString &campo)
{
    if (campo.isEmpty())
        return;
    if (auto *w = findChild<QWidget *>(campo)) {
        pgcConfig->setCurrentWidget(w == memTextoBanco ? tsInstrucoes : tsBoletoRemessa);
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    }
}

// Collects, validates and writes, in that order. A refused validation or a failed write returns
// early, so the dialog stays open with everything typed still in place.
void TFormConfBoletoDeCobranca::btnOKClick()
{
    coleta();
    const auto falha = ValidaCarteira(m_ctx, modoApi(), platform::programFolder());
    if (falha) {
        shared::MostraMensagem(falha->mensagem,
                               falha->informacao ? MessageKind::Information : MessageKind::Warning);
        focaCampo(falha->campo);
        return;
    }
    // Filled by the write and shown only when it succeeded: these warnings accompany a saved
    // wallet and don't stop the dialog from being accepted.
    QStringList avisos;
    if (!GravaCarteira(conexao(), m_ctx, &avisos)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
        return;
    }
    for (const QString &aviso : avisos)
        shared::MostraMensagem(aviso, MessageKind::Warning);
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    accept();
}

// Every path ends in reject, so the dialog closes with the same result whether the wallet was
// deleted, kept, or refused for having boletos, and unsaved edits are dropped.
void TFormConfBoletoDeCobranca::btnExcluirClick()
{
    const int id = m_ctx.carteira.idCtaCart;
    // Asked before the confirmation, so the user isn't made to confirm a deletion that would be
    // refused.
    if (CarteiraTemBoletos(conexao(), id)) {
        shared::MostraMensagem(
            QStringLiteral("Existem registros de boletos gerados com essa configuração. Não será "
                           "possível excluir!"),
            MessageKind::Information);
    } else if (shared::CaixaMensagem(QStringLiteral("Confirmar a exclusão da configuração de boleto atual?"),
                                     QStringLiteral("Remoção de carteira"),
                                     platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        if (!ExcluiCarteira(conexao(), id, m_ctx.idConta))
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   MessageKind::Information);
    }
    reject();
}

// The outcome always arrives as a message, good or bad; a `campo` of "senha" also sends the user
// back to the password box.
void TFormConfBoletoDeCobranca::btnExtrairClick()
{
    const auto r = ExtraiChaveCertificado(edtArquivoPfx->text().trimmed(), edtSenhaCertificado->text(),
                                          m_ctx.codBanco, platform::programFolder());
    shared::MostraMensagem(r.mensagem, MessageKind::Information);
    if (r.campo == QLatin1String("senha"))
        edtSenhaCertificado->setFocus();
}

// Lends the two day counts to the shared rule in a temporary wallet, so m_ctx stays as loaded
// until OK. Only the days for negativar are written back.
void TFormConfBoletoDeCobranca::saiDiasProtesto()
{
    TCarteiraBoleto c;
    c.protestoDias = inteiro(edtDiasProtesto);
    c.negativarDias = inteiro(edtDiasNegativar);
    SaiDiasProtesto(c);
    mostra(edtDiasNegativar, c.negativarDias);
}

void TFormConfBoletoDeCobranca::saiDiasNegativar()
{
    // Under API generation the two day counts aren't checked against each other here.
    if (modoApi())
        return;
    TCarteiraBoleto c;
    c.protestoDias = inteiro(edtDiasProtesto);
    c.negativarDias = inteiro(edtDiasNegativar);
    const QString mensagem = SaiDiasNegativar(m_ctx.codBanco, c);
    // With a message nothing is written back: the typed numbers stay and the focus returns for a
    // correction. Without one both boxes take the result, as the rule may change either.
    if (!mensagem.isEmpty()) {
        platform::messageHook().showMessage(mensagem, MessageKind::Information, QStringLiteral("Atenção"));
        edtDiasNegativar->setFocus();
        return;
    }
    mostra(edtDiasNegativar, c.negativarDias);
    mostra(edtDiasProtesto, c.protestoDias);
}

void TFormConfBoletoDeCobranca::saiFaixaInicial()
{
    TCarteiraBoleto c;
    c.faixaIni = inteiro(edtFaixaIni);
    // Compared with the value from loading, not with the previous text. Two empty values count as
    // equal, so merely passing through the box doesn't run the rule on a range already in use.
    if (c.faixaIni == m_faixaIniCarregada)
        return;
    c.faixaFim = inteiro(edtFaixaFim);
    c.faixaAtu = inteiro(edtFaixaAtual);
    SaiFaixaInicial(c);
    mostra(edtFaixaAtual, c.faixaAtu);
}

// One filter serves all the fields picked in the constructor. Returning true consumes the key, so
// neither the field nor the dialog acts on it again.
bool TFormConfBoletoDeCobranca::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == memTextoBanco)
        memTextoBanco->setFont(QFont(QStringLiteral("Arial"), 7));
    if (event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (tecla->key() == Qt::Key_F1) {
            shared::AbreAjuda(QStringLiteral("inicial.htm"));
            return true;
        }
        // In the multi-line text Enter and the arrows belong to the editing, so the box gets them
        // untouched; F1 has been answered already.
        if (watched == memTextoBanco)
            return false;
        // While a combo's list is open, Enter has to reach it to pick the highlighted row.
        if (enter &&
            !(qobject_cast<QComboBox *>(watched) && static_cast<QComboBox *>(watched)->view()->isVisible())) {
            focusNextChild();
            return true;
        }
        // Line edits only: in a combo the same keys change the row.
        if (qobject_cast<QLineEdit *>(watched) &&
            (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)) {
            tecla->key() == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The registered function only builds the dialog; loading waits for the first show, which leaves
// the opener time to set Tag, idConta and impressoraBoleto. The connection form's installer is
// called from here too, so one call covers both.
void InstalaFormulariosCarteiras()
{
    InstalaFormularioConexaoItau();
    shared::RegistraFormulario(QStringLiteral("TFormConfBoletoDeCobranca"), [](QWidget *dono) -> QWidget * {
        return new TFormConfBoletoDeCobranca(dono);
    });
}

} // namespace tavil::backoffice
