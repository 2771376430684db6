/*
 * Shows the issuer's settings on a tabbed dialog, has them validated and saves them to the
 * database. The constructor first builds the pages, then loads the settings and copies them into
 * the controls, so the fill code can rely on the widgets existing. OK gathers the controls into a
 * copy of the loaded settings, validates and saves it, then asks the application to end. The NF-e
 * series and the change to production take another path: they are written as soon as they are
 * confirmed, without waiting for OK. The sources of printers and certificates are process-wide and
 * can be replaced, which lets a caller run the dialog without real devices.
 */
#include "issuer/ui/form_configuracoes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"
#include "issuer/ui/delegado_series_nfe.h"
#include "platform/core/message_hook.h"
#include "platform/print/printer_queues.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::issuer {

namespace {

// Holds the replaceable printer source. It is a function-local static, so all instances of the
// dialog share it and it exists from the first call on.
TFormConfiguracoes::FontePrinters &fonteImpressoras()
{
    static TFormConfiguracoes::FontePrinters f;
    return f;
}

// Asks the replaced source when one is set; an empty source is false here and leads to the queues
// reported by the platform layer.
QStringList impressorasInstaladas()
{
    if (fonteImpressoras())
        return fonteImpressoras()();
    QStringList nomes;
    for (const auto &fila : platform::print::listPrinterQueues())
        nomes << fila.name;
    return nomes;
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

// Sets the object name and hands back the same pointer, so a widget can be created, named and
// assigned in one expression. The name is what Qt lookups such as findChild go by.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The 27 codes that fill cbxUF. The issuer's UF is looked up in this list by text, so a code
// absent from it leaves the combo with no selection.
const char *const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

} // namespace

// Swaps in another printer source and returns the previous one, so that the caller can put it back
// afterwards.
TFormConfiguracoes::FontePrinters TFormConfiguracoes::DefineFonteImpressoras(FontePrinters fonte)
{
    // The move leaves the stored source in an unspecified state, which is why the next statement
    // must assign it before anyone calls it again.
    FontePrinters anterior = std::move(fonteImpressoras());
    fonteImpressoras() = std::move(fonte);
    return anterior;
}

TFormConfiguracoes::TFormConfiguracoes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormConfiguracoes"));
    setWindowTitle(QStringLiteral("Configurações"));
    resize(760, 560);
    auto *raiz = new QVBoxLayout(this);
    PageControl1 = nomeado(new QTabWidget(this), "PageControl1");
    raiz->addWidget(PageControl1);
    // One row per tab: object name, title and the method that fills the page. The row order is the
    // tab order, and Certificado at index 0 is the page that showEvent returns to.
    const struct
    {
        const char *nome, *titulo;
        void (TFormConfiguracoes::*monta)(QWidget *);
    } paginas[] = {
        {"tsCertificado", "Certificado", &TFormConfiguracoes::montaCertificado},
        {"tsWebService", "Webservice", &TFormConfiguracoes::montaWebService},
        {"tsMensagem", "Mensagem", &TFormConfiguracoes::montaMensagem},
        {"tsImpressao", "Impressão", &TFormConfiguracoes::montaImpressao},
        {"tsSeries", "Séries de NFe", &TFormConfiguracoes::montaSeries},
        {"tsOutras", "Outras", &TFormConfiguracoes::montaOutras},
    };
    for (const auto &p : paginas) {
        auto *w = nomeado(new QWidget, p.nome);
        (this->*p.monta)(w);
        PageControl1->addTab(w, QString::fromUtf8(p.titulo));
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtGrava = nomeado(new QPushButton(QStringLiteral("&OK"), this), "bbtGrava");
    bbtCancelar = nomeado(new QPushButton(QStringLiteral("&Cancelar"), this), "bbtCancelar");
    // Inside a QDialog, Enter can press an auto-default button. Here Enter moves from field to
    // field through eventFilter, so these two must not react to it.
    bbtGrava->setAutoDefault(false);
    bbtCancelar->setAutoDefault(false);
    botoes->addWidget(bbtGrava);
    botoes->addWidget(bbtCancelar);
    raiz->addLayout(botoes);
    connect(bbtGrava, &QPushButton::clicked, this, &TFormConfiguracoes::bbtGravaClick);
    connect(bbtCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The order matters from here on: preenche reads m_cfg, and m_emitenteCPF must be known before
    // a series is validated or homologation is clicked.
    m_cfg = LerConfiguracao(m_conexao);
    m_emitenteCPF = EmitenteIdentificadoPorCPF(m_conexao);
    preenche();
    // Remembers the serial number as it was loaded. bbtGravaClick passes it on with the new one,
    // so it must be taken after preenche and before the user can edit the field.
    FOldWindwsCert = edtNumSerie->text();
    carregaSeries();
    // An empty folder stays empty here, because QDir on an empty path means the current directory
    // and Log/PDF would then be created there. For example, /dados/xml yields /dados/xml/Log/PDF.
    const QString pasta = m_cfg.pastaXML.isEmpty() ? QString() : QDir(m_cfg.pastaXML).absolutePath();
    if (!pasta.isEmpty())
        QDir().mkpath(QDir(pasta).filePath(QStringLiteral("Log/PDF")));
}

// Process-wide certificate source, which starts as the machine's own certificates. Both selection
// menus read it at the moment of the click, so a replacement also reaches dialogs that are already
// open.
fiscal::FonteCertificados &TFormConfiguracoes::fonteCertificados()
{
    static fiscal::FonteCertificados fonte = fiscal::CertificadosDaMaquina;
    return fonte;
}

// Replaces the certificate source and returns the former one, for the caller to restore.
fiscal::FonteCertificados TFormConfiguracoes::DefineFonteCertificados(fiscal::FonteCertificados fonte)
{
    fiscal::FonteCertificados anterior = fonteCertificados();
    fonteCertificados() = std::move(fonte);
    return anterior;
}

void TFormConfiguracoes::montaCertificado(QWidget *p)
{
    auto *l = new QFormLayout(p);
    edtNumSerie = nomeado(new QLineEdit(p), "edtNumSerie");
    edtNumSerie->setToolTip(QStringLiteral("Selecione o certificado. Caso não o tenha instalado, verifique a "
                                           "instalação\rcom a empresa certificadora."));
    l->addRow(QStringLiteral("Número de Série"), edtNumSerie);
    btnBuscarCertificado =
        nomeado(new QPushButton(QStringLiteral("&Buscar Certificado"), p), "btnBuscarCertificado");
    btnBuscarCertificado->setToolTip(QStringLiteral("Localizar Certificado"));
    mnuCertificado = nomeado(new QMenu(p), "mnuCertificado");
    // The certificate store of a Windows station is the PKCS#11 token here.
    mniPadraoWindows =
        nomeado(mnuCertificado->addAction(QStringLiteral("Padrão Windows")), "mniPadraoWindows");
    mniPadraoTavil = nomeado(mnuCertificado->addAction(QStringLiteral("Padrão Tavil")), "mniPadraoTavil");
    // The selection answers an optional serial number; without one the field keeps its text. The
    // same holds for the other menu entry.
    connect(mniPadraoWindows, &QAction::triggered, this, [this] {
        if (const auto serie = fiscal::SelecionaCertificadoToken(this, fonteCertificados()))
            edtNumSerie->setText(*serie);
    });
    connect(mniPadraoTavil, &QAction::triggered, this, [this] {
        if (const auto serie = fiscal::SelecionaCertificadoTavil(this, fonteCertificados()))
            edtNumSerie->setText(*serie);
    });
    btnBuscarCertificado->setMenu(mnuCertificado);
    l->addRow(QString(), btnBuscarCertificado);
    chkConfAvancada = nomeado(new QCheckBox(QStringLiteral("Configurações Avançadas"), p), "chkConfAvancada");
    btnDefinirConfiguracoes =
        nomeado(new QPushButton(QStringLiteral("Definir configurações"), p), "btnDefinirConfiguracoes");
    // Matches an unticked box. When preenche loads the setting as false, the box does not change
    // state, toggled is not emitted and atualizaCertificado does not run, so the initial state has
    // to be right already.
    btnDefinirConfiguracoes->setEnabled(false);
    l->addRow(chkConfAvancada, btnDefinirConfiguracoes);
    // Uses toggled rather than clicked, so the tick set by preenche updates the buttons as well.
    connect(chkConfAvancada, &QCheckBox::toggled, this, [this] { atualizaCertificado(); });
    connect(btnDefinirConfiguracoes, &QPushButton::clicked, this, [this] {
        fiscal::TFormConfgAvancadaCertificado dialogo(m_conexao, edtNumSerie->text(), QStringLiteral("NFE"),
                                                      this);
        dialogo.exec();
        // The advanced dialog may have changed the repository in the database, so it is read again
        // here. The value 1 means that the certificate comes from a file.
        m_cfg.repositorioArquivo =
            fiscal::LeConfigCertificado(m_conexao, QStringLiteral("NFE")).repositorio == 1;
        atualizaCertificado();
    });
}

// The serial number and its search button are locked when the advanced box is ticked and the
// repository is a file. Unticking the box unlocks both, even though repositorioArquivo stays true.
void TFormConfiguracoes::atualizaCertificado()
{
    const bool marcado = chkConfAvancada->isChecked();
    btnDefinirConfiguracoes->setEnabled(marcado);
    const bool arquivo = marcado && m_cfg.repositorioArquivo;
    edtNumSerie->setEnabled(!arquivo);
    btnBuscarCertificado->setEnabled(!arquivo);
}

void TFormConfiguracoes::montaWebService(QWidget *p)
{
    auto *l = new QVBoxLayout(p);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo de Emissão"), p);
    auto *lt = new QVBoxLayout(tipo);
    rdbNormal = nomeado(new QRadioButton(QStringLiteral("Emissão Normal"), tipo), "rdbNormal");
    rdbSVCAN = nomeado(new QRadioButton(QStringLiteral("SVCAN"), tipo), "rdbSVCAN");
    rdbSVCRS = nomeado(new QRadioButton(QStringLiteral("SVCRS"), tipo), "rdbSVCRS");
    // Runs parallel to the radio list in the loop below. The null entry belongs to normal
    // emission, which has no explanatory label, so both lists must keep the same order.
    const char *explicacoes[] = {
        nullptr,
        "SVCAN – Sefaz Virtual de Contingência Ambiente Nacional: No caso de indisponibilidade da SEFAZ "
        "Autorizadora, pode ser liberado o SVCAN para uso pelas empresas vinculadas à UF.",
        "SVCRS – Sefaz Virtual de Contingência Rio Grande do Sul: No caso de indisponibilidade da SEFAZ "
        "Autorizadora, pode ser liberado o SVCRS para uso pelas empresas vinculadas à UF."};
    int i = 0;
    for (QRadioButton *r : {rdbNormal, rdbSVCAN, rdbSVCRS}) {
        lt->addWidget(r);
        if (explicacoes[i]) {
            auto *e = new QLabel(QString::fromUtf8(explicacoes[i]), tipo);
            e->setWordWrap(true);
            lt->addWidget(e);
        }
        ++i;
        // clicked is emitted for a user's choice and not by setChecked. Loading the settings
        // therefore does not stamp a new contingency date over the stored one.
        connect(r, &QRadioButton::clicked, this, &TFormConfiguracoes::emissaoMudou);
    }
    l->addWidget(tipo);
    auto *f = new QFormLayout;
    edtDataContingencia = nomeado(new QLineEdit(p), "edtDataContingencia");
    edtHoraContingencia = nomeado(new QLineEdit(p), "edtHoraContingencia");
    edtJustificativa = nomeado(new QLineEdit(p), "edtJustificativa");
    edtJustificativa->setMaxLength(60);
    btnAgora = nomeado(new QPushButton(QStringLiteral("Agora"), p), "btnAgora");
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtDataContingencia);
    linha->addWidget(edtHoraContingencia);
    linha->addWidget(btnAgora);
    f->addRow(QStringLiteral("Data entrada Contingência / Hora entrada Contingência"), linha);
    f->addRow(QStringLiteral("Justificativa Contingência (mínimo 15 caracteres)"), edtJustificativa);
    cbxUF = nomeado(new QComboBox(p), "cbxUF");
    for (const char *uf : kUFs)
        cbxUF->addItem(QString::fromLatin1(uf));
    // Display only: preenche shows the issuer's UF here and coleta does not read it back.
    cbxUF->setEnabled(false);
    f->addRow(QStringLiteral("UF do Emitente"), cbxUF);
    auto *amb = new QHBoxLayout;
    rdbProducao = nomeado(new QRadioButton(QStringLiteral("Produção"), p), "rdbProducao");
    rdbHomologacao = nomeado(new QRadioButton(QStringLiteral("Homologação"), p), "rdbHomologacao");
    rdbNaoUtiliza = nomeado(new QRadioButton(QStringLiteral("Não Utiliza"), p), "rdbNaoUtiliza");
    // a group of their own: the page's other radios (the kind of emission) are not of the same choice
    auto *grupoAmbiente = new QButtonGroup(p);
    for (QRadioButton *r : {rdbProducao, rdbHomologacao, rdbNaoUtiliza}) {
        grupoAmbiente->addButton(r);
        amb->addWidget(r);
    }
    f->addRow(QStringLiteral("Ambiente"), amb);
    cbxVersao = nomeado(new QComboBox(p), "cbxVersao");
    cbxVersao->addItem(QStringLiteral("4.00"));
    f->addRow(QStringLiteral("Versão da NF-e"), cbxVersao);
    l->addLayout(f);
    l->addStretch();
    connect(btnAgora, &QPushButton::clicked, this, [this] {
        const QDateTime agora = QDateTime::currentDateTime();
        edtDataContingencia->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
        edtHoraContingencia->setText(agora.toString(QStringLiteral("HH:mm:ss")));
    });
    connect(rdbProducao, &QRadioButton::clicked, this, &TFormConfiguracoes::rdbProducaoClick);
    connect(rdbHomologacao, &QRadioButton::clicked, this, &TFormConfiguracoes::rdbhomologacaoClick);
    connect(rdbNaoUtiliza, &QRadioButton::clicked, this, [this] { m_cfg.ambiente = QStringLiteral("0"); });
    // The filter normalises date and time when the focus leaves these fields, and makes Enter in
    // the time field go on to the justification.
    edtDataContingencia->installEventFilter(this);
    edtHoraContingencia->installEventFilter(this);
}

void TFormConfiguracoes::montaMensagem(QWidget *p)
{
    auto *f = new QFormLayout(p);
    edtMensagem1 = nomeado(new QLineEdit(p), "edtMensagem1");
    edtMensagem2 = nomeado(new QLineEdit(p), "edtMensagem2");
    edtMensagem3 = nomeado(new QLineEdit(p), "edtMensagem3");
    int n = 1;
    for (QLineEdit *e : {edtMensagem1, edtMensagem2, edtMensagem3}) {
        // The limit also cuts text set by the program: a stored message of 70 characters would
        // appear, and be collected, as its first 60.
        e->setMaxLength(60);
        f->addRow(QStringLiteral("Linha Nova %1 das Informações Complementares").arg(n++), e);
        e->installEventFilter(this);
    }
}

void TFormConfiguracoes::montaImpressao(QWidget *p)
{
    auto *l = new QVBoxLayout(p);
    auto *pos = new QGroupBox(QStringLiteral("Posição de Impressão"), p);
    auto *lp = new QHBoxLayout(pos);
    rdbRetrato = nomeado(new QRadioButton(QStringLiteral("Retrato"), pos), "rdbRetrato");
    rdbPaisagem = nomeado(new QRadioButton(QStringLiteral("Paisagem"), pos), "rdbPaisagem");
    rdbSimplificada = nomeado(new QRadioButton(QStringLiteral("Simplificada"), pos), "rdbSimplificada");
    rdbSimplificadaEtiqueta =
        nomeado(new QRadioButton(QStringLiteral("Simplificada - Etiqueta"), pos), "rdbSimplificadaEtiqueta");
    for (QRadioButton *r : {rdbRetrato, rdbPaisagem, rdbSimplificada, rdbSimplificadaEtiqueta}) {
        lp->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFormConfiguracoes::impressaoDanfeNovo);
    }
    l->addWidget(pos);
    auto *tipo = new QGroupBox(QStringLiteral("Tipo de impressão"), p);
    auto *lt = new QHBoxLayout(tipo);
    rdbTipo1 = nomeado(new QRadioButton(QStringLiteral("Tipo 1"), tipo), "rdbTipo1");
    rdbTipo2 = nomeado(new QRadioButton(QStringLiteral("Tipo 2"), tipo), "rdbTipo2");
    for (QRadioButton *r : {rdbTipo1, rdbTipo2}) {
        lt->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFormConfiguracoes::impressaoDanfeNovo);
    }
    l->addWidget(tipo);
    auto *f = new QFormLayout;
    // Kept because impressaoDanfeNovo needs the form layout to find the label that belongs to a
    // field; hiding a field does not hide its label.
    m_formImpressao = f;
    seMargemEsquerda = nomeado(new QSpinBox(p), "seMargemEsquerda");
    seMargemEsquerda->setRange(0, 99);
    f->addRow(QStringLiteral("Margem esquerda"), seMargemEsquerda);
    cbxImpressora = nomeado(new QComboBox(p), "cbxImpressora");
    // With an editable combo, setCurrentText accepts a name that is not in the list. A configured
    // printer whose queue is not installed at the moment thus stays visible and is saved
    // unchanged.
    cbxImpressora->setEditable(true);
    f->addRow(QStringLiteral("Impressora padrão"), cbxImpressora);
    seVias = nomeado(new QSpinBox(p), "seVias");
    seVias->setRange(1, 99);
    f->addRow(QStringLiteral("Número de vias para impressão"), seVias);
    chkListrado =
        nomeado(new QCheckBox(QStringLiteral("Intercalar cores na impressão dos itens"), p), "chkListrado");
    chkInfoRodape =
        nomeado(new QCheckBox(QStringLiteral("Imprime informações adicionais no rodapé do Danfe"), p),
                "chkInfoRodape");
    f->addRow(chkListrado);
    f->addRow(chkInfoRodape);
    l->addLayout(f);
    l->addStretch();
}

void TFormConfiguracoes::montaSeries(QWidget *p)
{
    auto *l = new QVBoxLayout(p);
    // The grid starts empty; carregaSeries fills these three columns in the same order as their
    // headers.
    DBGridSeries = nomeado(new QTableWidget(0, 3, p), "DBGridSeries");
    DBGridSeries->setHorizontalHeaderLabels(
        {QStringLiteral("Série da NFe"), QStringLiteral("Modelo da NFe"), QStringLiteral("Próxima NFe")});
    DBGridSeries->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridSeries->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridSeries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridSeries->horizontalHeader()->setStretchLastSection(true);
    // setItemDelegate does not take ownership. The grid is passed as the parent so that the
    // delegate is destroyed with it.
    DBGridSeries->setItemDelegate(new TDelegadoSeriesNFe(DBGridSeries));
    DBGridSeries->installEventFilter(this);
    l->addWidget(DBGridSeries);
    auto *b = new QHBoxLayout;
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), p), "btnIncluir");
    btnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), p), "btnAlterar");
    b->addWidget(btnIncluir);
    b->addWidget(btnAlterar);
    b->addStretch();
    l->addLayout(b);
    pnlFicha = nomeado(new QGroupBox(p), "pnlFicha");
    auto *f = new QFormLayout(pnlFicha);
    edtSerie = nomeado(new QLineEdit(pnlFicha), "edtSerie");
    edtSerie->setMaxLength(3);
    edtProxima = nomeado(new QLineEdit(pnlFicha), "edtProxima");
    chkAtivo = nomeado(new QCheckBox(pnlFicha), "chkAtivo");
    f->addRow(QStringLiteral("Série:"), edtSerie);
    f->addRow(QStringLiteral("Próxima NFe:"), edtProxima);
    f->addRow(QStringLiteral("Ativo:"), chkAtivo);
    auto *bf = new QHBoxLayout;
    BitBtnOKFicha = nomeado(new QPushButton(QStringLiteral("OK"), pnlFicha), "BitBtnOKFicha");
    BitBtnCancelarFicha =
        nomeado(new QPushButton(QStringLiteral("Cancelar"), pnlFicha), "BitBtnCancelarFicha");
    bf->addWidget(BitBtnOKFicha);
    bf->addWidget(BitBtnCancelarFicha);
    f->addRow(bf);
    // The filter gives these three fields their Enter order: series, next number, active box and
    // then the panel's OK button.
    for (QWidget *w : {static_cast<QWidget *>(edtSerie), static_cast<QWidget *>(edtProxima),
                       static_cast<QWidget *>(chkAtivo)})
        w->installEventFilter(this);
    pnlFicha->hide();
    l->addWidget(pnlFicha);
    connect(btnIncluir, &QPushButton::clicked, this, &TFormConfiguracoes::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFormConfiguracoes::btnAlterarClick);
    connect(BitBtnOKFicha, &QPushButton::clicked, this, &TFormConfiguracoes::BitBtnOKFichaClick);
    connect(BitBtnCancelarFicha, &QPushButton::clicked, this, &TFormConfiguracoes::fechaFicha);
    // A double click acts as Alterar. The guard repeats the condition under which that button is
    // enabled, since the grid does not go through the button.
    connect(DBGridSeries, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_series.isEmpty())
            btnAlterarClick();
    });
    // leaving the panel for another control of the window drops the inclusion or change
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // A null widget means that no widget of the application has the focus, so switching to
        // another program keeps the panel open. The window test does the same for message boxes:
        // after a refused series the user comes back to the typed values.
        if (m_fichaAberta && agora && agora->window() == this && !pnlFicha->isAncestorOf(agora))
            fechaFicha();
    });
}

void TFormConfiguracoes::montaOutras(QWidget *p)
{
    auto *f = new QFormLayout(p);
    edtCCEmail = nomeado(new QLineEdit(p), "edtCCEmail");
    edtCCEmail->setMaxLength(100);
    edtCNPJContador = nomeado(new QLineEdit(p), "edtCNPJContador");
    edtCNPJContador->setMaxLength(100);
    f->addRow(QStringLiteral("Cópia de  Email "), edtCCEmail);
    f->addRow(QStringLiteral("CNPJ Contador - Autorizado download XML"), edtCNPJContador);
    edtCaminhoXML = nomeado(new QLineEdit(p), "edtCaminhoXML");
    // The path changes through the two buttons beside it, so that each change also brings the
    // notice about the XML folder.
    edtCaminhoXML->setReadOnly(true);
    btnLocalizarDiretorio =
        nomeado(new QPushButton(QStringLiteral("Localizar Diretório"), p), "btnLocalizarDiretorio");
    btnLimparDiretorio =
        nomeado(new QPushButton(QStringLiteral("Limpar Diretório"), p), "btnLimparDiretorio");
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtCaminhoXML);
    linha->addWidget(btnLocalizarDiretorio);
    linha->addWidget(btnLimparDiretorio);
    f->addRow(QStringLiteral("Diretório dos arquivos XML:"), linha);
    seSleepManifesto = nomeado(new QSpinBox(p), "seSleepManifesto");
    seSleepManifesto->setRange(0, 300);
    seSleepManifesto->setSuffix(QStringLiteral(" segundos"));
    f->addRow(QStringLiteral("Intervalo de tempo entre manifesto e download do arquivo XML"),
              seSleepManifesto);
    edtCCEmail->installEventFilter(this);
    edtCNPJContador->installEventFilter(this);
    connect(btnLocalizarDiretorio, &QPushButton::clicked, this, [this] {
        const QString pasta = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Diretório dos arquivos XML"), edtCaminhoXML->text());
        // An empty answer means that the folder dialog was cancelled, so the current path stays.
        if (pasta.isEmpty())
            return;
        // Stores the path with forward slashes and a slash at the end: choosing /dados/xml gives
        // /dados/xml/.
        edtCaminhoXML->setText(QDir::fromNativeSeparators(pasta) + QLatin1Char('/'));
        avisoPastaXML();
    });
    connect(btnLimparDiretorio, &QPushButton::clicked, this, [this] {
        // With nothing to clear there is no change, and so no notice.
        if (edtCaminhoXML->text().isEmpty())
            return;
        edtCaminhoXML->clear();
        avisoPastaXML();
    });
    // Checks the accountant's number when the user changes tab. The connection is made while the
    // last page is being built, after the tab bar has already settled on its first page, so
    // building the dialog does not trigger the check.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { verificaContador(); });
}

void TFormConfiguracoes::avisoPastaXML()
{
    informa(shared::kAvisoMudancaPastaXML);
}

// Copies m_cfg into the controls. The radios are set with setChecked, which does not emit clicked,
// so neither the contingency defaults nor the production question run here. What those handlers
// would enable or disable has to be set in this method.
void TFormConfiguracoes::preenche()
{
    const TConfiguracaoEmissorNFe &c = m_cfg;
    edtNumSerie->setText(c.numeroSerie);
    chkConfAvancada->setChecked(c.configuracaoAvancada);
    // Normal is the fallback: a stored emission other than 6 or 7 shows as normal, and coleta
    // writes it back as 1.
    rdbNormal->setChecked(true);
    if (c.emissao == QLatin1String("6"))
        rdbSVCAN->setChecked(true);
    else if (c.emissao == QLatin1String("7"))
        rdbSVCRS->setChecked(true);
    edtDataContingencia->setText(c.dataContingencia);
    edtHoraContingencia->setText(c.horaContingencia);
    edtJustificativa->setText(c.justificativaContingencia);
    const bool normal = rdbNormal->isChecked();
    // Date, time, justification and the Agora button make sense in contingency alone; this is the
    // same rule that emissaoMudou applies after a click.
    for (QWidget *w :
         {static_cast<QWidget *>(edtDataContingencia), static_cast<QWidget *>(edtHoraContingencia),
          static_cast<QWidget *>(edtJustificativa), static_cast<QWidget *>(btnAgora)})
        w->setEnabled(!normal);
    const QString uf = shared::UfEmitente(&m_conexao);
    // findText answers -1 for an unknown or empty UF, which leaves the combo without a selection.
    cbxUF->setCurrentIndex(cbxUF->findText(uf));
    // The two contingency services depend on the issuer's state, so a service that does not serve
    // this UF cannot be chosen.
    rdbSVCAN->setEnabled(UfPermiteSVCAN(uf));
    rdbSVCRS->setEnabled(UfPermiteSVCRS(uf));
    edtMensagem1->setText(c.mensagem1);
    edtMensagem2->setText(c.mensagem2);
    edtMensagem3->setText(c.mensagem3);
    switch (c.posicao) {
    case TPosicaoDanfe::Retrato:
        rdbRetrato->setChecked(true);
        break;
    case TPosicaoDanfe::Paisagem:
        rdbPaisagem->setChecked(true);
        break;
    case TPosicaoDanfe::Simplificada:
        rdbSimplificada->setChecked(true);
        break;
    case TPosicaoDanfe::SimplificadaEtiqueta:
        rdbSimplificadaEtiqueta->setChecked(true);
        break;
    }
    (c.danfeTipo2 ? rdbTipo2 : rdbTipo1)->setChecked(true);
    seMargemEsquerda->setValue(c.margemEsquerda);
    // The list goes in before the text: filling an empty combo selects its first item, which would
    // replace the configured printer.
    cbxImpressora->addItems(impressorasInstaladas());
    cbxImpressora->setCurrentText(c.impressora);
    // A stored count of 0 copies is shown as 1, the lowest value the spin box takes.
    seVias->setValue(std::max(1, c.vias));
    chkListrado->setChecked(c.listrado);
    chkInfoRodape->setChecked(c.infoRodape);
    edtCCEmail->setText(c.copiaEmail);
    edtCNPJContador->setText(c.cnpjContador);
    edtCaminhoXML->setText(c.pastaXML);
    seSleepManifesto->setValue(c.intervaloManifesto);
    // Production is one-way: once it is stored, the other two choices are locked. rdbProducaoClick
    // also reads the disabled homologation radio as the sign that the change has already been
    // made.
    if (c.ambiente == QLatin1String("1")) {
        rdbProducao->setChecked(true);
        rdbHomologacao->setEnabled(false);
        rdbNaoUtiliza->setEnabled(false);
    } else if (c.ambiente == QLatin1String("2")) {
        rdbHomologacao->setChecked(true);
    } else {
        rdbNaoUtiliza->setChecked(true);
    }
    atualizaStatus();
    impressaoDanfeNovo();
}

// Builds the status text from the radios: production gives the bare word, the others carry the
// version, as in "v. 4.00 - Homologação".
void TFormConfiguracoes::atualizaStatus()
{
    if (rdbProducao->isChecked())
        m_textoStatus = QStringLiteral("Produção");
    else
        m_textoStatus =
            QStringLiteral("v. 4.00 - ") +
            (rdbHomologacao->isChecked() ? QStringLiteral("Homologação") : QStringLiteral("Não Utiliza"));
}

// Reverse of preenche. It overwrites the fields that have a control and leaves the rest of c
// alone, so the caller must pass a copy of the loaded settings; repositorioArquivo, for one, is
// kept that way.
void TFormConfiguracoes::coleta(TConfiguracaoEmissorNFe &c) const
{
    c.numeroSerie = edtNumSerie->text();
    c.configuracaoAvancada = chkConfAvancada->isChecked();
    // Turns the radios back into the stored codes: 6 for SVCAN, 7 for SVCRS and 1 when neither is
    // checked.
    c.emissao = rdbSVCAN->isChecked()   ? QStringLiteral("6")
                : rdbSVCRS->isChecked() ? QStringLiteral("7")
                                        : QStringLiteral("1");
    c.dataContingencia = edtDataContingencia->text();
    c.horaContingencia = edtHoraContingencia->text();
    c.justificativaContingencia = edtJustificativa->text();
    c.ambiente = rdbProducao->isChecked()      ? QStringLiteral("1")
                 : rdbHomologacao->isChecked() ? QStringLiteral("2")
                                               : QStringLiteral("0");
    c.mensagem1 = edtMensagem1->text();
    c.mensagem2 = edtMensagem2->text();
    c.mensagem3 = edtMensagem3->text();
    // The last layout is the fallback of the chain, so a new layout needs its own test here as
    // well as a case in preenche.
    c.posicao = rdbRetrato->isChecked()        ? TPosicaoDanfe::Retrato
                : rdbPaisagem->isChecked()     ? TPosicaoDanfe::Paisagem
                : rdbSimplificada->isChecked() ? TPosicaoDanfe::Simplificada
                                               : TPosicaoDanfe::SimplificadaEtiqueta;
    c.danfeTipo2 = rdbTipo2->isChecked();
    c.margemEsquerda = seMargemEsquerda->value();
    c.impressora = cbxImpressora->currentText();
    c.vias = seVias->value();
    c.listrado = chkListrado->isChecked();
    c.infoRodape = chkInfoRodape->isChecked();
    c.copiaEmail = edtCCEmail->text();
    c.cnpjContador = edtCNPJContador->text();
    c.pastaXML = edtCaminhoXML->text();
    c.intervaloManifesto = seSleepManifesto->value();
}

// Brings the dialog back to its first tab and reads the printer queues again, so that a printer
// installed since the constructor ran is listed.
void TFormConfiguracoes::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    PageControl1->setCurrentIndex(0);
    // Clearing and refilling the combo changes its text, so the current name, perhaps typed by
    // hand, is saved first and restored after the refill.
    const QString atual = cbxImpressora->currentText();
    cbxImpressora->clear();
    cbxImpressora->addItems(impressorasInstaladas());
    cbxImpressora->setCurrentText(atual);
    impressaoDanfeNovo();
    btnAlterar->setEnabled(!m_series.isEmpty());
}

// Shows the options that fit the chosen layout. Retrato with Tipo 1 shows the two check boxes and
// hides the margin; Retrato with Tipo 2 hides all three; either simplified layout shows the margin
// without the boxes. Hidden controls keep their values, and coleta still saves them.
void TFormConfiguracoes::impressaoDanfeNovo()
{
    const bool simplificada = rdbSimplificada->isChecked() || rdbSimplificadaEtiqueta->isChecked();
    const bool impressora = simplificada || rdbTipo2->isChecked();
    // every layout prints on "Impressora padrão" (empty: the system's default queue), so it is always shown
    cbxImpressora->setVisible(true);
    if (QWidget *r = m_formImpressao->labelForField(cbxImpressora))
        r->setVisible(true);
    // The label has to follow its field by hand, otherwise "Margem esquerda" would stand alone on
    // the form. The null test covers a field without a label.
    if (QWidget *r = m_formImpressao->labelForField(seMargemEsquerda))
        r->setVisible(simplificada);
    chkListrado->setVisible(!impressora);
    chkInfoRodape->setVisible(!impressora);
    seMargemEsquerda->setVisible(simplificada);
}

// Runs after a click on one of the emission radios. Entering contingency stamps the current date
// and time and the standard justification over whatever the fields held.
void TFormConfiguracoes::emissaoMudou()
{
    const bool normal = rdbNormal->isChecked();
    for (QWidget *w :
         {static_cast<QWidget *>(edtDataContingencia), static_cast<QWidget *>(edtHoraContingencia),
          static_cast<QWidget *>(edtJustificativa), static_cast<QWidget *>(btnAgora)})
        w->setEnabled(!normal);
    // Going back to normal leaves the contingency texts in their disabled fields, and coleta goes
    // on reading them.
    if (normal)
        return;
    const QDateTime agora = QDateTime::currentDateTime();
    edtDataContingencia->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    edtHoraContingencia->setText(agora.toString(QStringLiteral("HH:mm:ss")));
    edtJustificativa->setText(QString::fromUtf8(kJustificativaContingenciaPadrao));
}

// Checks and normalises the accountant's CNPJ or CPF. It returns false after telling the user and
// bringing the focus back to the field, so a caller moves the focus on only when the answer is
// true.
bool TFormConfiguracoes::verificaContador()
{
    // While bbtGravaClick is showing a refusal it may change tabs itself. Without this exit, that
    // change would start a second check and could pull the focus to another field.
    if (m_gravando)
        return true;
    // Three outcomes: no value means a wrong number, an empty value means that the field is blank,
    // which is accepted, and any other value is the normalised number.
    const auto numero = NormalizaCnpjContador(edtCNPJContador->text());
    if (!numero) {
        informa(QStringLiteral("CNPJ/CPF incorreto."));
        PageControl1->setCurrentWidget(edtCNPJContador->parentWidget());
        edtCNPJContador->setFocus();
        edtCNPJContador->selectAll();
        return false;
    }
    if (!numero->isEmpty() && *numero != edtCNPJContador->text())
        edtCNPJContador->setText(*numero);
    return true;
}

// Collects, validates and saves, in that order. A refusal or a failed save returns early and
// leaves the dialog open with the typed values.
void TFormConfiguracoes::bbtGravaClick()
{
    // Works on a copy, so m_cfg goes on describing the stored settings until the save has
    // succeeded.
    TConfiguracaoEmissorNFe c = m_cfg;
    coleta(c);
    if (const auto recusa = ValidaConfiguracao(m_conexao, c)) {
        informa(recusa->mensagem);
        // Silences verificaContador during the tab change below; it must be cleared again before
        // returning.
        m_gravando = true;
        QWidget *alvo = edtNumSerie;
        switch (recusa->campo) {
        case TCampoConfiguracao::NumeroSerie:
            // The field may be locked because the certificate comes from a file, and a disabled
            // widget cannot take the focus.
            edtNumSerie->setEnabled(true);
            break;
        case TCampoConfiguracao::Impressora:
            alvo = cbxImpressora;
            break;
        case TCampoConfiguracao::CnpjContador:
            alvo = edtCNPJContador;
            break;
        case TCampoConfiguracao::DataContingencia:
            alvo = edtDataContingencia;
            break;
        case TCampoConfiguracao::HoraContingencia:
            alvo = edtHoraContingencia;
            break;
        }
        // Climbs from the field to the tab page that contains it. indexOf gives -1 for a widget
        // that is not a page, and the page has to be current before its field can receive the
        // focus.
        for (QWidget *p = alvo->parentWidget(); p; p = p->parentWidget())
            if (PageControl1->indexOf(p) >= 0)
                PageControl1->setCurrentWidget(p);
        alvo->setFocus();
        m_gravando = false;
        return;
    }
    if (!GravarConfiguracao(m_conexao, c)) {
        informa(QStringLiteral("Não foi possível gravar as configurações."));
        return;
    }
    // Homologation issues in its own series: a new database gets it here.
    if (c.ambiente == QLatin1String("2")) {
        // The settings are already saved at this point, so a failure to create the series is
        // reported and the closing goes on.
        try {
            GaranteSerieHomologacao(m_conexao);
        } catch (const std::exception &) {
            informa(QString::fromUtf8(kMensagemFalhaSerie));
        }
    }
    // A new token certificate with the advanced settings: their certificate part follows it.
    fiscal::GravaCertificadoAlterado(m_conexao, QStringLiteral("NFE"), FOldWindwsCert, c.numeroSerie,
                                     c.configuracaoAvancada);
    // From here on the dialog's own copy equals what was saved.
    m_cfg = c;
    informa(QString::fromUtf8(kMensagemEncerramento));
    // The dialog closes with an accepted result before the application is asked to end.
    accept();
    shared::SolicitaTerminoAplicacao();
}

// Reloads the series and rebuilds the grid. Row i shows m_series[i], and btnAlterarClick relies on
// that match, so the grid must not be sorted or filtered on its own.
void TFormConfiguracoes::carregaSeries()
{
    m_series = CarregaSeriesNFe(m_conexao);
    DBGridSeries->setRowCount(int(m_series.size()));
    for (int i = 0; i < m_series.size(); ++i) {
        const TSerieNFe &s = m_series[i];
        const QStringList textos = {s.serie, s.modelo, QString::number(s.proxima)};
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            item->setData(Qt::UserRole, s.status);
            item->setForeground(TDelegadoSeriesNFe::CorTexto(s.status == QLatin1String("I"), false));
            // setItem takes ownership and deletes the item that was in the cell, so reloading
            // needs no cleanup.
            DBGridSeries->setItem(i, c, item);
        }
    }
    // Selects the first row when nothing is current, as on the first load; after an edit the
    // current row is left where it was.
    if (!m_series.isEmpty() && DBGridSeries->currentRow() < 0)
        DBGridSeries->selectRow(0);
    btnAlterar->setEnabled(!m_series.isEmpty());
}

void TFormConfiguracoes::btnIncluirClick()
{
    // The rule is given 1 when production is checked and an empty text otherwise; any answer is
    // the reason for refusing the inclusion.
    if (const auto recusa = RecusaInclusaoSerie(rdbProducao->isChecked() ? QStringLiteral("1") : QString())) {
        informa(*recusa);
        return;
    }
    // Starts from a blank series, so that nothing is left over from the one edited before.
    m_ficha = TSerieNFe{};
    abreFicha(true);
}

void TFormConfiguracoes::btnAlterarClick()
{
    const int linha = DBGridSeries->currentRow();
    // Covers a grid without a current row, for which currentRow is -1, and keeps the index within
    // m_series.
    if (linha < 0 || linha >= m_series.size())
        return;
    m_ficha = m_series[linha];
    abreFicha(false);
}

void TFormConfiguracoes::abreFicha(bool inclusao)
{
    edtSerie->setEnabled(inclusao);
    edtSerie->setText(m_ficha.serie);
    edtProxima->setText(QString::number(m_ficha.proxima));
    chkAtivo->setChecked(m_ficha.status != QLatin1String("I"));
    pnlFicha->show();
    // Set before the focus moves into the panel; from now on, focus on another control of this
    // window closes it.
    m_fichaAberta = true;
    (inclusao ? edtSerie : edtProxima)->setFocus();
}

// Closes the panel without saving. Hiding it may move the focus outside and so call this method
// again through focusChanged; the repeated call changes nothing more.
void TFormConfiguracoes::fechaFicha()
{
    pnlFicha->hide();
    m_fichaAberta = false;
}

void TFormConfiguracoes::BitBtnOKFichaClick()
{
    // Starts from the series being edited, so fields without a control in the panel, such as
    // modelo, keep their values.
    TSerieNFe s = m_ficha;
    s.serie = edtSerie->text();
    bool ok = false;
    s.proxima = edtProxima->text().trimmed().toInt(&ok);
    // Text that is not an integer, such as 12a, or one too large for an int goes to the validation
    // as 0.
    if (!ok)
        s.proxima = 0;
    s.status = chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    if (const auto recusa = ValidaSerieNFe(s, m_emitenteCPF)) {
        informa(recusa->mensagem);
        // On a change the series field is disabled and cannot take the focus, so even a refusal
        // about the series leads to the next number.
        QLineEdit *alvo =
            recusa->campo == TCampoSerie::Serie && edtSerie->isEnabled() ? edtSerie : edtProxima;
        alvo->setFocus();
        alvo->selectAll();
        return;
    }
    if (!GravaSerieNFe(m_conexao, s))
        informa(QString::fromUtf8(kMensagemFalhaSerie));
    fechaFicha();
    // Reads the series from the database again, so the grid shows what is really stored.
    carregaSeries();
}

// Asks for confirmation and then moves the issuer to production at once, without waiting for OK.
// If the user declines, the choice goes back to homologation.
void TFormConfiguracoes::rdbProducaoClick()
{
    // The homologation radio is disabled only when production is already in force, so another
    // click on production must not ask or run the change again.
    if (!rdbHomologacao->isEnabled())
        return;
    const QList<TVendaHomologacao> vendas = VendasHomologacao(m_conexao);
    // The second button, No, is the default, so pressing Enter by reflex does not switch to
    // production.
    const int resposta =
        shared::CaixaMensagem(QString::fromUtf8(kPerguntaProducao), QStringLiteral("Nota Fiscal Eletrônica"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2);
    if (resposta != platform::AnswerYes) {
        // setChecked does not emit clicked, so going back does not run rdbhomologacaoClick and its
        // series adjustment.
        rdbHomologacao->setChecked(true);
        atualizaStatus();
        return;
    }
    const TResultadoProducao r = MudaAmbienteParaProducao(m_conexao, vendas, -1);
    if (!r.ambienteGravado) {
        rdbHomologacao->setChecked(true);
        return;
    }
    // The database already holds production, so the loaded settings and the locked radios have to
    // follow now.
    m_cfg.ambiente = QStringLiteral("1");
    rdbHomologacao->setEnabled(false);
    rdbNaoUtiliza->setEnabled(false);
    atualizaStatus();
    informa(MensagemConclusaoProducao(r));
    // Ends on the series page, found through the grid's parent, where the user can look at the
    // numbering.
    PageControl1->setCurrentIndex(PageControl1->indexOf(DBGridSeries->parentWidget()));
}

void TFormConfiguracoes::rdbhomologacaoClick()
{
    atualizaStatus();
    // The series adjustment is for issuers identified by CPF, and it runs only while the page
    // holding these radios is the current one.
    if (PageControl1->currentWidget() == rdbHomologacao->parentWidget() && m_emitenteCPF)
        AjustaSerieHomologacaoCPF(m_conexao);
}

// Serves the fields that installed this dialog as their filter. It tidies contingency date and
// time on leaving them, blocks one grid shortcut and turns Enter into a step to the next field.
// Returning true consumes the event; everything else goes on to QDialog.
bool TFormConfiguracoes::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusOut) {
        if (obj == edtDataContingencia) {
            // Text that cannot be normalised, or that is blank, stays as typed, so the user can
            // correct it. The focus event itself is not consumed, since the field still needs it.
            if (const auto d = NormalizaDataContingencia(edtDataContingencia->text()); d && !d->isEmpty())
                edtDataContingencia->setText(*d);
        } else if (obj == edtHoraContingencia) {
            if (const auto h = NormalizaHoraContingencia(edtHoraContingencia->text()); h && !h->isEmpty())
                edtHoraContingencia->setText(*h);
        }
    }
    if (ev->type() != QEvent::KeyPress)
        return QDialog::eventFilter(obj, ev);
    auto *k = static_cast<QKeyEvent *>(ev);
    // Swallows Ctrl+Delete before the grid sees it; Delete without Ctrl passes on.
    if (obj == DBGridSeries && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
        return true;
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return QDialog::eventFilter(obj, ev);
    // Enter order as pairs of current and next widget. Fields whose step depends on a check, or
    // that belong to the contingency, are handled after the loop.
    const QList<QPair<QObject *, QWidget *>> proximos = {
        {edtMensagem1, edtMensagem2},  {edtMensagem2, edtMensagem3}, {edtMensagem3, bbtGrava},
        {edtCCEmail, edtCNPJContador}, {edtSerie, edtProxima},       {edtProxima, chkAtivo},
        {chkAtivo, BitBtnOKFicha},
    };
    for (const auto &[de, para] : proximos) {
        if (obj == de) {
            para->setFocus();
            // Selects the text of the next field so that typing replaces it; for a check box or
            // button the cast gives null and there is nothing to select.
            if (auto *e = qobject_cast<QLineEdit *>(para))
                e->selectAll();
            // Consumes the key, otherwise it would reach the dialog and could press a button
            // there.
            return true;
        }
    }
    if (obj == edtCNPJContador) {
        // The focus moves on to OK only with a valid or blank number; after a wrong one,
        // verificaContador has already put it back in the field.
        if (verificaContador())
            bbtGrava->setFocus();
        return true;
    }
    if (obj == edtHoraContingencia) {
        edtJustificativa->setFocus();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

} // namespace tavil::issuer
