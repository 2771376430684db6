/*
 * Drives a stack of pages for NF-e events: registered correction letters and cancellations, the
 * forms that send them for the row received from the caller, and the notes issued against the
 * company with their manifestation. The constructor builds the pages first, then reads the stored
 * parameters and calls FormShow, which loads the lists and opens the page of the mode. The
 * processing methods send through the functions of the events modules, call FormShow again to
 * refresh everything and only then open the page that fits the outcome. The lists m_cce, m_canc
 * and m_mde run parallel to their grids: row n of a grid is element n of its list, so the two must
 * be filled together and the grids cannot be sorted on their own.
 */
#include "issuer/ui/form_eventos_nfe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "fiscal/danfe/form/form_danfe_nfe.h"
#include "issuer/actions/emails_nfe.h"
#include "issuer/events/envio_eventos_nfe.h"
#include "issuer/events/eventos_registrados_nfe.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/file_version.h"
#include "shared/routines/ui/custom_dialog.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/input_block.h"
#include "shared/routines/ui/option_dialogs.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::issuer {

namespace {

// Returns the same pointer with its concrete type, which lets creation, naming and assignment to a
// member stand in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Read-only rather than disabled, so the user can still select and copy a key or a protocol.
QLineEdit *somenteLeitura(QWidget *pai, const char *nome)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    e->setReadOnly(true);
    return e;
}

// The column count comes from the titles, and the grid starts without rows for the loaders to
// fill. Selection is one whole row at a time, because the handlers identify the record by
// currentRow alone.
QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(0, int(titulos.size()), pai), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Row r must already exist, since the table does not grow by itself; the callers insert it first.
// The table takes ownership of the items.
void poeLinha(QTableWidget *g, int r, const QStringList &valores)
{
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(valores.at(c)));
}

} // namespace

// The environment and the argument key are trimmed once here, because they are later used to query
// the lists and compared with stored keys. The order of the body matters: widgets, then values
// read from the database, then event filters, and FormShow last, since it writes to nearly all of
// them.
TFormEventosNfe::TFormEventosNfe(platform::db::Connection &conexao, const TLinhaNFe &linha,
                                 const QString &ambiente, int modo, bool eventoManifesto,
                                 const QString &chaveArgumento, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_linha(linha), m_ambiente(ambiente.trimmed()), m_modo(modo),
      m_eventoManifesto(eventoManifesto), m_chaveArgumento(chaveArgumento.trimmed())
{
    setObjectName(QStringLiteral("FormEventosNfe"));
    setWindowTitle(QStringLiteral("Eventos da Nota Fiscal Eletrônica"));
    resize(1000, 640);
    // A replaceable function: ProcessaCancelamento receives it and can ask for the supervisor's
    // password without knowing this window.
    SenhaSupervisor = [] { return shared::SolicitaSenhaSupervisor(QString(), true, true); };
    // valor goes in as the initial text and comes back as the answer. On cancel Qt returns an
    // empty string, so valor is emptied as well, and only the returned false tells a cancel from
    // an empty answer.
    AmbienteBusca.pergunta = [this](const QString &titulo, const QString &rotulo, QString &valor) {
        bool ok = false;
        valor = QInputDialog::getText(this, titulo, rotulo, QLineEdit::Normal, valor, &ok);
        return ok;
    };
    AmbienteBusca.build = shared::VersaoProgramaEmbutida();
    MostraDica = [](bool &naoMostrar) {
        shared::MensagemComOpcaoNaoMostrar(
            QStringLiteral("Dica"),
            QStringLiteral(
                "Manifeste e importe o XML diretamente no módulo de compras de maneira simplificada."),
            shared::mtInformation, shared::mbOK, 0, 0, naoMostrar);
    };
    AguardaDownload = [this](int segundos, std::function<void()> depois) {
        // A timer under the wait popup (the window stays painted and takes no input meanwhile).
        shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde..."), false, false);
        // Held by a shared pointer so that the block outlives this function: the copy captured by
        // the timer keeps it until the wait is over.
        auto bloqueio = std::make_shared<shared::TBloqueioEntrada>(*this);
        // The timer counts milliseconds, so 3 seconds become 3000. With this dialog as context,
        // the continuation is dropped if the window is destroyed first. The popup closes and the
        // block is released before depois runs, because depois may show messages that need input.
        QTimer::singleShot(segundos * 1000, this, [bloqueio, depois = std::move(depois)]() mutable {
            shared::FechaAguarde();
            bloqueio.reset();
            depois();
        });
    };

    // The navigation labels over the pages, each with its bar.
    auto *nav = new QHBoxLayout;
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one of them. It is turned off here and on the other buttons of the window, so that
    // Enter does not change page or send an event.
    const auto rotulo = [&](const char *texto, const char *nome) {
        auto *b = nomeado(new QPushButton(QString::fromUtf8(texto), this), nome);
        b->setFlat(true);
        b->setAutoDefault(false);
        nav->addWidget(b);
        return b;
    };
    lblCCe = rotulo("CC-e", "lblCCe");
    lblEnviarCCe = rotulo("Enviar CC-e", "lblEnviarCCe");
    lblCancelamentos = rotulo("Cancelamentos", "lblCancelamentos");
    lblEnviarCancelamento = rotulo("Enviar Cancelamento", "lblEnviarCancelamento");
    lblNotasEmitidas = rotulo("Notas Emitidas", "lblNotasEmitidas");
    // the sixth bar, without a label: the mark of "Enviar Manifestação"
    barEnviarManifestacao = nomeado(new QFrame(this), "barEnviarManifestacao");
    barEnviarManifestacao->setFixedSize(90, 3);
    nav->addWidget(barEnviarManifestacao, 0, Qt::AlignBottom);
    nav->addStretch(1);
    pgcEventos = nomeado(new QStackedWidget(this), "pgcEventos");
    // The call order fixes the page indexes: the first method adds pages 0 to 3 and the second
    // adds 4 and 5. Both must run before the reading below, which writes to fields they create.
    montaPaginasEventos();
    montaPaginasManifestacao();
    btnFechar = nomeado(new QPushButton(QStringLiteral("&Fechar"), this), "btnFechar");
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nav);
    layout->addWidget(pgcEventos, 1);
    layout->addLayout(rodape);

    connect(lblCCe, &QPushButton::clicked, this, [this] { AbrePagina(CCeEnviadas); });
    connect(lblEnviarCCe, &QPushButton::clicked, this, [this] { AbrePagina(EnviarCCe); });
    connect(lblCancelamentos, &QPushButton::clicked, this, [this] { AbrePagina(Cancelamentos); });
    connect(lblEnviarCancelamento, &QPushButton::clicked, this, [this] { AbrePagina(EnviarCancelamento); });
    connect(lblNotasEmitidas, &QPushButton::clicked, this, [this] { AbrePagina(Manifestacao); });

    // Creation: the last NSU, the period of the list, the "EventoManifesto" presentation.
    edUltimoNSU->setText(shared::LeParametro(m_conexao, QStringLiteral("NFE-ULTNSU")));
    // Uses the server's date, so that a wrong clock on the station does not move the period; the
    // local date is only the fallback for an invalid answer. On the 17th of a month the period
    // goes from the 1st to the 17th. The dates take effect only after FiltrarClick.
    const QDate hoje = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).toDateTime().date();
    dtFim->setDate(hoje.isValid() ? hoje : QDate::currentDate());
    dtInicio->setDate(QDate(dtFim->date().year(), dtFim->date().month(), 1));
    if (m_eventoManifesto) {
        // Checking this button fires its toggled signal, which enables the download check box. The
        // box then takes the choice BitBtnProc3Click stored last time: "-1" means checked, any
        // other value or none means unchecked.
        rbConfirmacao->setChecked(true);
        chkDownloadImportacao->setChecked(
            shared::LeParametro(m_conexao, QStringLiteral("NFC_EVENTO_DOWNLOAD_IMPORTACAO")).trimmed() ==
            QLatin1String("-1"));
    }
    chkDownloadImportacao->setVisible(m_eventoManifesto);
    // The filters go in after the pages are built, because eventFilter compares the sender with
    // these member pointers.
    for (QTableWidget *g : {DBGridCCe, DBGridCanc, DBGridMDe})
        g->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(memoCorrecao), static_cast<QWidget *>(memoJustificativa),
                       static_cast<QWidget *>(memoJustificativaManif)})
        w->installEventFilter(this);
    for (QLabel *l : {lblDicaCorrecao, lblDicaJustificativa, lblDicaManif})
        l->installEventFilter(this);
    // The lists are loaded during construction, before the window appears. That is why showEvent
    // can look for the argument key in m_mde.
    FormShow();
}

// Two local builders make the four pages, since the list pages differ from each other only in
// names and labels, and so do the sending pages. They take the member pointers by reference and
// assign them, so a member is usable only after the call that receives it.
void TFormEventosNfe::montaPaginasEventos()
{
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Número NF"),
                                 QStringLiteral("Status"), QStringLiteral("Descrição"),
                                 QStringLiteral("ID NFe")};
    const auto lista = [&](const char *nomePagina, const char *nomeGrade, QTableWidget *&g,
                           QPlainTextEdit *&memo, const char *nomeMemo, const char *rotuloMemo,
                           QLineEdit *&prot, const char *nomeProt, QLineEdit *&dh, const char *nomeDh) {
        auto *p = nomeado(new QWidget(pgcEventos), nomePagina);
        g = grade(p, nomeGrade, titulos);
        memo = nomeado(new QPlainTextEdit(p), nomeMemo);
        memo->setTabChangesFocus(true); // Tab goes on to the next control
        memo->setReadOnly(true);
        memo->setMaximumHeight(70);
        prot = somenteLeitura(p, nomeProt);
        dh = somenteLeitura(p, nomeDh);
        auto *det = new QGridLayout;
        det->addWidget(new QLabel(QString::fromUtf8(rotuloMemo), p), 0, 0);
        det->addWidget(memo, 0, 1, 1, 3);
        det->addWidget(new QLabel(QStringLiteral("Protocolo"), p), 1, 0);
        det->addWidget(prot, 1, 1);
        det->addWidget(new QLabel(QStringLiteral("Data/Hora Autorização"), p), 1, 2);
        det->addWidget(dh, 1, 3);
        auto *l = new QVBoxLayout(p);
        l->addWidget(g, 1);
        l->addLayout(det);
        // The layout is returned with the page so that the correction page can add its row of
        // buttons under the details; the cancellation page has nothing to add.
        return std::pair{p, l};
    };
    auto [pCCe, lCCe] = lista("tsCCeEnviadas", "DBGridCCe", DBGridCCe, memoCorrecaoLista, "memoCorrecaoLista",
                              "Correção", edProtocoloCCe, "edProtocoloCCe", edDhAutCCe, "edDhAutCCe");
    btnImprimirCCe = nomeado(new QPushButton(QStringLiteral("&Imprimir"), pCCe), "btnImprimirCCe");
    btnGerarPDFCCe = nomeado(new QPushButton(QStringLiteral("&Gerar PDF"), pCCe), "btnGerarPDFCCe");
    btnEmailCCe = nomeado(new QPushButton(QStringLiteral("&Enviar e-mail"), pCCe), "btnEmailCCe");
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {btnImprimirCCe, btnGerarPDFCCe, btnEmailCCe}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lCCe->addLayout(botoes);
    // The number tells ImprimeCCeClick what to do: 0 prints, 1 makes the PDF and 2 sends the
    // e-mail.
    connect(btnImprimirCCe, &QPushButton::clicked, this, [this] { ImprimeCCeClick(0); });
    connect(btnGerarPDFCCe, &QPushButton::clicked, this, [this] { ImprimeCCeClick(1); });
    connect(btnEmailCCe, &QPushButton::clicked, this, [this] { ImprimeCCeClick(2); });

    const auto envio = [&](const char *nomePagina, QLineEdit *&num, QLineEdit *&serie, QLineEdit *&chave,
                           QLineEdit *&cliente, const char *sufixo, QPlainTextEdit *&memo,
                           const char *nomeMemo, const char *rotuloMemo, QLabel *&dica, const char *nomeDica,
                           QPushButton *&proc, const char *nomeProc) {
        auto *p = nomeado(new QWidget(pgcEventos), nomePagina);
        // Joins base and suffix, as in "edNumero" and "1" giving "edNumero1". The temporary byte
        // array lives until the end of the statement that uses constData, long enough for nomeado
        // to copy the name.
        const auto nome = [&](const char *base) { return QByteArray(base) + sufixo; };
        num = somenteLeitura(p, nome("edNumero").constData());
        serie = somenteLeitura(p, nome("edSerie").constData());
        chave = somenteLeitura(p, nome("edChave").constData());
        cliente = somenteLeitura(p, nome("edCliente").constData());
        memo = nomeado(new QPlainTextEdit(p), nomeMemo);
        memo->setTabChangesFocus(true); // Tab goes on to the next control
        dica = nomeado(new QLabel(QStringLiteral("mínimo com 15 caracteres"), p), nomeDica);
        dica->setStyleSheet(QStringLiteral("color: gray;"));
        proc = nomeado(new QPushButton(QStringLiteral("&Processar"), p), nomeProc);
        proc->setAutoDefault(false);
        auto *g = new QGridLayout(p);
        g->addWidget(new QLabel(QStringLiteral("Número NFe:"), p), 0, 0);
        g->addWidget(num, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Série"), p), 0, 2);
        g->addWidget(serie, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("ID da NFe:"), p), 1, 0);
        g->addWidget(chave, 1, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Cliente:"), p), 2, 0);
        g->addWidget(cliente, 2, 1, 1, 3);
        g->addWidget(new QLabel(QString::fromUtf8(rotuloMemo), p), 3, 0);
        g->addWidget(dica, 3, 1, 1, 3);
        g->addWidget(memo, 4, 0, 1, 4);
        g->addWidget(proc, 5, 3);
        g->setRowStretch(4, 1);
        return p;
    };
    auto *pEnviarCCe =
        envio("tsEnviarCCe", edNumero1, edSerie1, edChave1, edCliente1, "1", memoCorrecao, "memoCorrecao",
              "Correção", lblDicaCorrecao, "lblDicaCorrecao", BitBtnProc1, "BitBtnProc1");
    auto [pCanc, lCanc] = lista("tsCancelamentosEnviados", "DBGridCanc", DBGridCanc, memoJustificativaLista,
                                "memoJustificativaLista", "Justificativa", edProtocoloCanc, "edProtocoloCanc",
                                edDhAutCanc, "edDhAutCanc");
    Q_UNUSED(lCanc);
    auto *pEnviarCanc = envio("tsEnviarCancelamento", edNumero2, edSerie2, edChave2, edCliente2, "2",
                              memoJustificativa, "memoJustificativa", "Justificativa", lblDicaJustificativa,
                              "lblDicaJustificativa", BitBtnProc2, "BitBtnProc2");
    // The stack numbers its pages in the order they are added, not the order they are created:
    // correction list 0, correction form 1, cancellation list 2, cancellation form 3. Moving one
    // of these lines changes the indexes.
    pgcEventos->addWidget(pCCe);
    pgcEventos->addWidget(pEnviarCCe);
    pgcEventos->addWidget(pCanc);
    pgcEventos->addWidget(pEnviarCanc);
    // The memos take at most 1000 (correction) and 254 (justification) characters.
    connect(memoCorrecao, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText fires textChanged again, but the second call finds exactly 1000 characters
        // and stops. The test for "greater than" is what ends the recursion. A pasted text of 1200
        // characters keeps its first 1000.
        if (memoCorrecao->toPlainText().size() > 1000)
            memoCorrecao->setPlainText(memoCorrecao->toPlainText().left(1000));
    });
    for (QPlainTextEdit *m : {memoJustificativa})
        connect(m, &QPlainTextEdit::textChanged, this, [m] {
            if (m->toPlainText().size() > 254)
                m->setPlainText(m->toPlainText().left(254));
        });
    connect(BitBtnProc1, &QPushButton::clicked, this, &TFormEventosNfe::BitBtnProc1Click);
    connect(BitBtnProc2, &QPushButton::clicked, this, &TFormEventosNfe::BitBtnProc2Click);
    // Fires for mouse, keyboard and setCurrentCell alike, so the details follow the row however it
    // was reached. It can also fire while a grid is being rebuilt, which is why the handlers check
    // the row against the list.
    connect(DBGridCCe, &QTableWidget::currentCellChanged, this, [this] { mostraLinhaCCe(); });
    connect(DBGridCanc, &QTableWidget::currentCellChanged, this, [this] { mostraLinhaCanc(); });
}

// Builds the list of notes and the manifestation form and adds them as the last two pages. The
// check box must be created before the radio buttons are connected, because their handler uses it.
void TFormEventosNfe::montaPaginasManifestacao()
{
    auto *p = nomeado(new QWidget(pgcEventos), "tsManifestacao");
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Notas emitidas para a empresa"), p));
    topo->addStretch(1);
    topo->addWidget(new QLabel(QStringLiteral("Último NSU"), p));
    edUltimoNSU = somenteLeitura(p, "edUltimoNSU");
    topo->addWidget(edUltimoNSU);
    btnManifestar = nomeado(new QPushButton(QStringLiteral("&Manifestar NFe"), p), "btnManifestar");
    BitBtnBusca = nomeado(new QPushButton(QStringLiteral("&Buscar Pendentes"), p), "BitBtnBusca");
    mnuBusca = nomeado(new QMenu(BitBtnBusca), "mnuBusca");
    // The right button opens the menu that restarts the search from the beginning, while a normal
    // click searches with the stored NSU in place. The position arrives in button coordinates and
    // has to be mapped to the screen.
    BitBtnBusca->setContextMenuPolicy(Qt::CustomContextMenu);
    QAction *doInicio = mnuBusca->addAction(QStringLiteral("Buscar pendentes"));
    connect(doInicio, &QAction::triggered, this, &TFormEventosNfe::BuscarPendentesDoInicio);
    connect(BitBtnBusca, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pt) { mnuBusca->popup(BitBtnBusca->mapToGlobal(pt)); });
    btnDownloadXML = nomeado(new QPushButton(QStringLiteral("Download XML"), p), "btnDownloadXML");
    for (QPushButton *b : {btnManifestar, BitBtnBusca, btnDownloadXML}) {
        b->setAutoDefault(false);
        topo->addWidget(b);
    }
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo consulta ao buscar pendentes"), p));
    cbTipoConsulta = nomeado(new QComboBox(p), "cbTipoConsulta");
    // The order of these texts is part of the logic: BitBtnBuscaClick converts the index directly
    // to TTipoBuscaMDe, so "Por NSU" is value 2. A new or moved option must keep in step with that
    // enumeration.
    cbTipoConsulta->addItems({QStringLiteral("Padrão (recomendado)"), QStringLiteral("Último NSU"),
                              QStringLiteral("Por NSU"), QStringLiteral("Por chave")});
    tipo->addWidget(cbTipoConsulta);
    tipo->addStretch(1);
    tipo->addWidget(new QLabel(QStringLiteral("Período de:"), p));
    dtInicio = nomeado(new QDateEdit(p), "dtInicio");
    dtFim = nomeado(new QDateEdit(p), "dtFim");
    for (QDateEdit *d : {dtInicio, dtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    tipo->addWidget(dtInicio);
    tipo->addWidget(new QLabel(QStringLiteral("Até:"), p));
    tipo->addWidget(dtFim);
    btnFiltrar = nomeado(new QPushButton(QStringLiteral("&Filtrar NF encontradas"), p), "btnFiltrar");
    btnFiltrar->setAutoDefault(false);
    tipo->addWidget(btnFiltrar);
    DBGridMDe =
        grade(p, "DBGridMDe",
              {QStringLiteral("Fornecedor"), QStringLiteral("Nº Nota"), QStringLiteral("Data de Emissão"),
               QStringLiteral("Valor da Nota"), QStringLiteral("Manifestada")});
    DBGridMDe->setColumnWidth(0, 330);
    DBGridMDe->setColumnWidth(2, 120);
    DBGridMDe->setColumnWidth(3, 120);
    edChaveMDe = somenteLeitura(p, "edChaveMDe");
    edStatusMDe = somenteLeitura(p, "edStatusMDe");
    edEventoMDe = somenteLeitura(p, "edEventoMDe");
    auto *det = new QGridLayout;
    det->addWidget(new QLabel(QStringLiteral("Chave:"), p), 0, 0);
    det->addWidget(edChaveMDe, 0, 1);
    det->addWidget(new QLabel(QStringLiteral("Status"), p), 1, 0);
    det->addWidget(edStatusMDe, 1, 1);
    det->addWidget(new QLabel(QStringLiteral("Evento"), p), 2, 0);
    det->addWidget(edEventoMDe, 2, 1);
    auto *l = new QVBoxLayout(p);
    l->addLayout(topo);
    l->addLayout(tipo);
    l->addWidget(DBGridMDe, 1);
    l->addLayout(det);
    pgcEventos->addWidget(p);

    auto *e = nomeado(new QWidget(pgcEventos), "tsEnviarManifestacao");
    edChaveManif = somenteLeitura(e, "edChaveManif");
    edFornecedor = somenteLeitura(e, "edFornecedor");
    edEmissao = somenteLeitura(e, "edEmissao");
    edValor = somenteLeitura(e, "edValor");
    rbCiencia = nomeado(new QRadioButton(QStringLiteral("Ciência da Emissão"), e), "rbCiencia");
    rbConfirmacao = nomeado(new QRadioButton(QStringLiteral("Confirmação da Operação"), e), "rbConfirmacao");
    rbDesconhecimento =
        nomeado(new QRadioButton(QStringLiteral("Desconhecimento da Operação"), e), "rbDesconhecimento");
    rbNaoRealizada = nomeado(new QRadioButton(QStringLiteral("Operação não realizada"), e), "rbNaoRealizada");
    // Set before the toggled handlers are connected, so the check box does not react to it; that
    // is why it is disabled explicitly further down.
    rbCiencia->setChecked(true);
    memoJustificativaManif = nomeado(new QPlainTextEdit(e), "memoJustificativaManif");
    memoJustificativaManif->setTabChangesFocus(true);
    lblDicaManif = nomeado(new QLabel(QStringLiteral("mínimo com 15 caracteres quando marcada \"Operação não "
                                                     "realizada\" as demais não é necessário justificativa"),
                                      e),
                           "lblDicaManif");
    lblDicaManif->setStyleSheet(QStringLiteral("color: gray;"));
    chkDownloadImportacao =
        nomeado(new QCheckBox(QStringLiteral("Realizar o download e importação da nota"), e),
                "chkDownloadImportacao");
    BitBtnProc3 = nomeado(new QPushButton(QStringLiteral("&Processar"), e), "BitBtnProc3");
    BitBtnProc3->setAutoDefault(false);
    auto *g = new QGridLayout(e);
    g->addWidget(new QLabel(QStringLiteral("ID da NFe:"), e), 0, 0);
    g->addWidget(edChaveManif, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor:"), e), 1, 0);
    g->addWidget(edFornecedor, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Emissão:"), e), 2, 0);
    g->addWidget(edEmissao, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor:"), e), 2, 2);
    g->addWidget(edValor, 2, 3);
    auto *opcoes = new QHBoxLayout;
    for (QRadioButton *r : {rbCiencia, rbConfirmacao, rbDesconhecimento, rbNaoRealizada}) {
        opcoes->addWidget(r);
        // Choosing another option fires toggled for the button that goes off and for the one that
        // goes on. The handler reads the state of rbConfirmacao instead of the signal's argument,
        // so both calls lead to the same result.
        connect(r, &QRadioButton::toggled, this,
                [this] { chkDownloadImportacao->setEnabled(rbConfirmacao->isChecked()); });
    }
    g->addLayout(opcoes, 3, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Justificativa"), e), 4, 0);
    g->addWidget(lblDicaManif, 4, 1, 1, 3);
    g->addWidget(memoJustificativaManif, 5, 0, 1, 4);
    g->addWidget(chkDownloadImportacao, 6, 0, 1, 3);
    g->addWidget(BitBtnProc3, 6, 3);
    g->setRowStretch(5, 1);
    pgcEventos->addWidget(e);
    chkDownloadImportacao->setEnabled(false);
    // Same limit as the cancellation justification, 254 characters; the text set again is within
    // it and ends the repetition.
    connect(memoJustificativaManif, &QPlainTextEdit::textChanged, this, [this] {
        if (memoJustificativaManif->toPlainText().size() > 254)
            memoJustificativaManif->setPlainText(memoJustificativaManif->toPlainText().left(254));
    });

    connect(btnManifestar, &QPushButton::clicked, this, &TFormEventosNfe::ManifestarClick);
    connect(DBGridMDe, &QTableWidget::cellDoubleClicked, this, [this] { ManifestarClick(); });
    connect(BitBtnBusca, &QPushButton::clicked, this, &TFormEventosNfe::BitBtnBuscaClick);
    connect(btnDownloadXML, &QPushButton::clicked, this, &TFormEventosNfe::DownloadXMLClick);
    connect(btnFiltrar, &QPushButton::clicked, this, &TFormEventosNfe::FiltrarClick);
    connect(BitBtnProc3, &QPushButton::clicked, this, &TFormEventosNfe::BitBtnProc3Click);
    connect(DBGridMDe, &QTableWidget::currentCellChanged, this, [this] { mostraLinhaMDe(); });
}

// Every way of closing through QDialog, Esc and the window's close button included, ends as
// Accepted. A caller therefore cannot learn from exec whether something was sent or the user just
// left.
void TFormEventosNfe::done(int resultado)
{
    Q_UNUSED(resultado);
    QDialog::done(QDialog::Accepted);
}

void TFormEventosNfe::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // Done on showing because FormShow, run by the constructor, leaves the list on the first row
    // or on a search target; the caller's key is applied on top of that.
    selecionaChaveArgumento();
}

bool TFormEventosNfe::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress && (obj == DBGridCCe || obj == DBGridCanc || obj == DBGridMDe)) {
        auto *k = static_cast<QKeyEvent *>(ev);
        // An answer of 0 means the key is to be swallowed: returning true here keeps it from
        // reaching the grid.
        if (shared::IgnoraCtrlDelete(k->key(), k->modifiers()) == 0)
            return true;
    }
    // The hint over a memo hides when the memo takes the focus; a click on it focuses the memo.
    const std::pair<QPlainTextEdit *, QLabel *> pares[] = {{memoCorrecao, lblDicaCorrecao},
                                                           {memoJustificativa, lblDicaJustificativa},
                                                           {memoJustificativaManif, lblDicaManif}};
    for (const auto &[memo, dica] : pares) {
        // No return here: the memo must still receive its own focus event, or it would not show
        // the cursor. The click on the hint below is consumed, as moving the focus is all it has
        // to do, and that focus change in turn hides the hint.
        if (obj == memo && ev->type() == QEvent::FocusIn)
            dica->hide();
        if (obj == dica && ev->type() == QEvent::MouseButtonPress) {
            memo->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// Doubles as the general refresh after a processing. It goes back to the page of the mode and
// reloads the three lists, so callers that want another page must call AbrePagina after it. It
// does not touch the memos, so typed text survives.
void TFormEventosNfe::FormShow()
{
    // the buttons wear the image repository's glyphs (the repository lives only while they are copied)
    shared::CopiaGlifos({{BitBtnProc1, QStringLiteral("BitBtnProcessar")},
                         {BitBtnProc2, QStringLiteral("BitBtnProcessar")},
                         {BitBtnProc3, QStringLiteral("BitBtnProcessar")},
                         {btnImprimirCCe, QStringLiteral("BitBtnImprimir")},
                         {btnGerarPDFCCe, QStringLiteral("BitBtnPDF")},
                         {btnEmailCCe, QStringLiteral("BitBtnEmail")},
                         {btnManifestar, QStringLiteral("BitBtnAplicar")},
                         {BitBtnBusca, QStringLiteral("BitBtnProcurar")},
                         {btnDownloadXML, QStringLiteral("BitBtnXML")},
                         {btnFiltrar, QStringLiteral("BitBtnFiltro")},
                         {btnFechar, QStringLiteral("BitBtnCancelar")}});
    // Mode 1 opens the correction form and mode 3 the list of notes; any other value falls to the
    // cancellation form.
    switch (m_modo) {
    case 1:
        AbrePagina(EnviarCCe);
        break;
    case 3:
        AbrePagina(Manifestacao);
        break;
    default:
        AbrePagina(EnviarCancelamento);
        break;
    }
    recarregaListas();
    // Both sending forms show the same note, the row in m_linha. A number of zero means no note
    // and is shown blank instead of "0".
    for (auto [num, serie, chave, cliente] : {std::tuple{edNumero1, edSerie1, edChave1, edCliente1},
                                              std::tuple{edNumero2, edSerie2, edChave2, edCliente2}}) {
        num->setText(m_linha.numero ? QString::number(m_linha.numero) : QString());
        serie->setText(m_linha.serie);
        chave->setText(m_linha.chave);
        cliente->setText(m_linha.cliente);
    }
    // When opened for a manifestation, the window hides the correction and cancellation links;
    // only "Notas Emitidas" stays among the labelled ones.
    for (QPushButton *b : {lblCCe, lblEnviarCCe, lblCancelamentos, lblEnviarCancelamento})
        b->setVisible(!m_eventoManifesto);
    recarregaMDe();
}

// Reads both lists for the current environment and fills each grid in the order of its list, which
// the detail methods depend on.
void TFormEventosNfe::recarregaListas()
{
    const TEventosRegistradosNFe registrados(m_conexao);
    const auto carrega = [](const QList<TEventoRegistradoNFe> &lidas, QTableWidget *g,
                            QList<TEventoRegistradoNFe> &linhas) {
        // The list is replaced before the rows are inserted, because row changes can fire the
        // detail handlers, and these read the list.
        linhas = lidas;
        g->setRowCount(0);
        for (const TEventoRegistradoNFe &l : linhas) {
            const int r = g->rowCount();
            g->insertRow(r);
            poeLinha(g, r, {QString::number(l.id), l.numero, l.status, l.statusDes, l.chave});
        }
        if (g->rowCount() > 0)
            g->setCurrentCell(0, 0);
    };
    carrega(registrados.Correcoes(m_ambiente), DBGridCCe, m_cce);
    carrega(registrados.Cancelamentos(m_ambiente), DBGridCanc, m_canc);
    // Called explicitly because an empty list selects no row, and the details of the previous
    // content have to be cleared.
    mostraLinhaCCe();
    mostraLinhaCanc();
}

void TFormEventosNfe::mostraLinhaCCe()
{
    const int r = DBGridCCe->currentRow();
    // currentRow is -1 when nothing is selected; the upper limit covers the moments when grid and
    // list have different sizes. Either case blanks the details.
    const bool ok = r >= 0 && r < m_cce.size();
    memoCorrecaoLista->setPlainText(ok ? m_cce[r].texto : QString());
    edProtocoloCCe->setText(ok ? m_cce[r].protocolo : QString());
    edDhAutCCe->setText(ok ? m_cce[r].dhAut : QString());
}

// Same rule as mostraLinhaCCe, over m_canc: no valid row, no details.
void TFormEventosNfe::mostraLinhaCanc()
{
    const int r = DBGridCanc->currentRow();
    const bool ok = r >= 0 && r < m_canc.size();
    memoJustificativaLista->setPlainText(ok ? m_canc[r].texto : QString());
    edProtocoloCanc->setText(ok ? m_canc[r].protocolo : QString());
    edDhAutCanc->setText(ok ? m_canc[r].dhAut : QString());
}

// Rebuilds the grid of notes and then decides which row is current: the one a search asked for,
// otherwise the first.
void TFormEventosNfe::recarregaMDe()
{
    DBGridMDe->setRowCount(0);
    // Without the filter flag no period is passed and the dates on screen are ignored. Once
    // FiltrarClick has set the flag, later reloads use whatever dates the two fields hold at that
    // time.
    m_mde = TEventosRegistradosNFe(m_conexao).Manifestacoes(
        m_filtraEmissao ? std::optional(TPeriodoEmissao{dtInicio->date(), dtFim->date()}) : std::nullopt);
    for (const TManifestacaoRegistrada &l : std::as_const(m_mde)) {
        const int r = DBGridMDe->rowCount();
        DBGridMDe->insertRow(r);
        // Brazilian format with two decimals: 1234.5 appears as "1.234,50". The last column
        // receives no text, only the check mark below when the event type is 210200, the
        // confirmation in the NF-e event codes.
        poeLinha(DBGridMDe, r,
                 {l.nome, l.numero, l.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.valor, 'f', 2), QString()});
        if (l.tipo == QLatin1String("210200"))
            DBGridMDe->item(r, 4)->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    int alvo = -1;
    for (int i = 0; i < m_mde.size(); ++i) {
        // An id of 0 or an empty key means that criterion is not in use; the tests keep them from
        // matching rows with those values. The first row that meets either criterion wins, even if
        // a later one meets the other.
        if ((m_idSelecionar > 0 && m_mde[i].idMde == m_idSelecionar) ||
            (!m_chaveSelecionar.isEmpty() && m_mde[i].chave == m_chaveSelecionar)) {
            alvo = i;
            break;
        }
    }
    if (alvo >= 0) {
        DBGridMDe->setCurrentCell(alvo, 0);
        // Only a row that was asked for takes the focus; the fallback to the first row leaves it
        // where it was.
        DBGridMDe->setFocus();
    } else if (!m_mde.isEmpty()) {
        DBGridMDe->setCurrentCell(0, 0);
    }
    mostraLinhaMDe();
}

// Gives the index that is valid for both the grid and m_mde, or -1. The other methods of this page
// go through it before they touch the list.
int TFormEventosNfe::linhaMDe() const
{
    const int r = DBGridMDe->currentRow();
    return r >= 0 && r < m_mde.size() ? r : -1;
}

void TFormEventosNfe::mostraLinhaMDe()
{
    const int r = linhaMDe();
    edChaveMDe->setText(r >= 0 ? m_mde[r].chave : QString());
    // The code and its description are joined only when there is a code; otherwise a note without
    // an event would show a lone " - ".
    edStatusMDe->setText(r >= 0 && !m_mde[r].status.isEmpty()
                             ? m_mde[r].status + QStringLiteral(" - ") + m_mde[r].statusDes
                             : QString());
    edEventoMDe->setText(r >= 0 && !m_mde[r].tipo.isEmpty()
                             ? m_mde[r].tipo + QStringLiteral(" - ") + m_mde[r].desc
                             : QString());
    atualizaDownload();
}

// The button follows the selected row and is enabled only for a confirmed note. DownloadXMLClick
// repeats the check on the type, because BitBtnProc3Click calls it without going through the
// button.
void TFormEventosNfe::atualizaDownload()
{
    const int r = linhaMDe();
    btnDownloadXML->setEnabled(r >= 0 && m_mde[r].tipo == QLatin1String("210200"));
}

void TFormEventosNfe::selecionaChaveArgumento()
{
    // After a manifestation has been processed, the key from the caller no longer applies, and a
    // new showing of the window must not move the selection away from the user's row. A key that
    // is not in the list leaves the selection alone.
    if (m_processou || m_chaveArgumento.isEmpty())
        return;
    for (int i = 0; i < m_mde.size(); ++i)
        if (m_mde[i].chave == m_chaveArgumento) {
            DBGridMDe->setCurrentCell(i, 0);
            return;
        }
}

// The flag stays set, so the period also applies to the reloads that follow a search or a
// manifestation.
void TFormEventosNfe::FiltrarClick()
{
    m_filtraEmissao = true;
    recarregaMDe();
}

void TFormEventosNfe::BitBtnProc1Click()
{
    const TDesfechoEventoNFe d = EnviaCartaCorrecao(m_conexao, m_linha, memoCorrecao->toPlainText());
    // The refresh comes before the outcome is examined, because it resets the page. A recorded
    // letter then leads to the list, where it can be seen; any other outcome returns to the form
    // with the text still typed.
    FormShow();
    if (d == TDesfechoEventoNFe::Gravado) {
        AbrePagina(CCeEnviadas);
        return;
    }
    AbrePagina(EnviarCCe);
    if (d == TDesfechoEventoNFe::TextoInvalido)
        memoCorrecao->setFocus();
}

void TFormEventosNfe::BitBtnProc2Click()
{
    const TDesfechoEventoNFe d =
        ProcessaCancelamento(m_conexao, m_linha, memoJustificativa->toPlainText(), SenhaSupervisor);
    // Unlike the correction, a rejected text returns before FormShow, so nothing is reloaded and
    // the user goes on from the memo.
    if (d == TDesfechoEventoNFe::TextoInvalido) {
        memoJustificativa->setFocus();
        return;
    }
    // a refusal or a failed call (its message shown) leaves the page and the typed text as they were
    if (d == TDesfechoEventoNFe::Recusado || d == TDesfechoEventoNFe::Falhou)
        return;
    // The note may have changed with the cancellation, so the row is read again, if the caller
    // supplied a reader, before FormShow copies it to the forms.
    if (LeLinhaAtual)
        m_linha = LeLinhaAtual();
    FormShow();
    AbrePagina(Cancelamentos);
}

void TFormEventosNfe::ImprimeCCeClick(int botao)
{
    const int r = DBGridCCe->currentRow();
    if (r < 0 || r >= m_cce.size())
        return;
    // A copy, so that the steps below do not depend on m_cce or on the current row while other
    // windows are at work.
    const TEventoRegistradoNFe l = m_cce[r];
    if (MostraSomenteNFe)
        MostraSomenteNFe(l.chave);
    {
        // The flags passed are false, true, false for button 0; true, false, true for button 1;
        // and true, false, false for button 2. The inner block destroys the DANFE form before the
        // e-mail step begins.
        fiscal::TFormDanfeNFe danfe(m_conexao);
        danfe.NFe_ImprimeCCe(l.idNFVenda, botao != 0, botao == 0, botao == 1, l.seq);
    }
    if (botao == 2)
        EnviaCartaCorrecaoPorEmail(m_conexao, l.idNFVenda, l.seq,
                                   shared::LeParametro(m_conexao, QStringLiteral("NFE-CC_EMAIL")));
}

// Acknowledgement is the answer when none of the other three is checked, so the method always
// returns a type.
fiscal::TTipoManifestacao TFormEventosNfe::tipoEscolhido() const
{
    if (rbConfirmacao->isChecked())
        return fiscal::TTipoManifestacao::Confirmacao;
    if (rbDesconhecimento->isChecked())
        return fiscal::TTipoManifestacao::Desconhecimento;
    if (rbNaoRealizada->isChecked())
        return fiscal::TTipoManifestacao::NaoRealizada;
    return fiscal::TTipoManifestacao::Ciencia;
}

// Copies the selected note to the form; without a selection the fields become blank.
// BitBtnProc3Click later takes the key from that form, not from the grid.
void TFormEventosNfe::ManifestarClick()
{
    const int r = linhaMDe();
    edChaveManif->setText(r >= 0 ? m_mde[r].chave : QString());
    edFornecedor->setText(r >= 0 ? m_mde[r].nome : QString());
    edEmissao->setText(r >= 0 ? m_mde[r].emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    edValor->setText(r >= 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_mde[r].valor, 'f', 2)
                            : QString());
    // A note that already has the acknowledgement event (210210) gets confirmation proposed as its
    // next step. Checking that button also enables the download option through its toggled signal.
    if (r >= 0 && m_mde[r].tipo == QLatin1String("210210"))
        rbConfirmacao->setChecked(true);
    AbrePagina(EnviarManifestacao);
}

void TFormEventosNfe::BitBtnProc3Click()
{
    if (m_eventoManifesto) {
        // Marks the argument key as used and stores the check box before sending, so the choice is
        // remembered even if the event is refused. The constructor reads it the next time the
        // window opens.
        m_processou = true;
        shared::GravaParametro(m_conexao, QStringLiteral("NFC_EVENTO_DOWNLOAD_IMPORTACAO"),
                               chkDownloadImportacao->isChecked() ? QStringLiteral("-1")
                                                                  : QStringLiteral("0"),
                               QStringLiteral("Realizar o Download e Importação da nota"), 0, true);
    }
    const QString chave = edChaveManif->text().trimmed();
    const fiscal::TTipoManifestacao tipo = tipoEscolhido();
    bool focar = false;
    const fiscal::TDesfechoManifestacao d =
        fiscal::EnviaManifestacao(m_conexao, chave, tipo, memoJustificativaManif->toPlainText(), &focar);
    // a justification refused goes back to the list, as every other ending does (the text stays typed)
    if (!focar && d == fiscal::TDesfechoManifestacao::Gravada) {
        // All three tests are needed: the box stays checked when another option disables it, and
        // outside the manifestation mode it is hidden. In both cases a download must not start.
        if (chkDownloadImportacao->isChecked() && chkDownloadImportacao->isEnabled() &&
            chkDownloadImportacao->isVisible()) {
            // Drops the target left by an earlier search, so that the reload does not go back to
            // that row; the row of this note is located just below.
            m_chaveSelecionar.clear();
            m_idSelecionar = 0;
            recarregaMDe();
            int alvo = -1;
            // There is no break, so the last confirmed row of this key is taken. If none is found,
            // the method goes on to the ordinary refresh at the end.
            for (int i = 0; i < m_mde.size(); ++i)
                if (m_mde[i].chave == chave && m_mde[i].tipo == QLatin1String("210200"))
                    alvo = i;
            if (alvo >= 0) {
                DBGridMDe->setCurrentCell(alvo, 0);
                // An empty or non-numeric parameter converts to 0, which means downloading at
                // once.
                const int segundos = shared::LeParametro(m_conexao, QStringLiteral("NFE-SLEEP_MDE_DOWNLOAD"))
                                         .trimmed()
                                         .toInt();
                // a download that did not close the window ends as every other processing: the lists
                // reloaded and the list page open
                const auto baixa = [this] {
                    DownloadXMLClick();
                    if (isVisible()) {
                        FormShow();
                        AbrePagina(Manifestacao);
                    }
                };
                if (segundos > 0 && AguardaDownload)
                    AguardaDownload(segundos, baixa);
                else
                    baixa();
                // The refresh belongs to baixa here. Running FormShow now would select another row
                // while the timer is still waiting, and the download works on the current row.
                return;
            }
        } else {
            shared::MostraMensagem(QStringLiteral("Concluído!"), platform::MessageKind::Information);
        }
    }
    FormShow();
    AbrePagina(Manifestacao);
}

void TFormEventosNfe::DownloadXMLClick()
{
    const int r = linhaMDe();
    if (r < 0)
        return;
    // Must be a copy: recarregaMDe below replaces m_mde, and a reference would be left dangling
    // while the key is still needed.
    TManifestacaoRegistrada l = m_mde[r];
    const bool importar = chkDownloadImportacao->isChecked() && m_eventoManifesto;
    // The window closes only when the XML was saved and the import was requested; a plain save
    // leaves it open.
    const auto salva = [&](const QString &xml) {
        if (fiscal::SalvaXMLDistribuicao(m_conexao, l.chave, xml, !m_eventoManifesto, importar) && importar)
            accept();
    };
    // An XML already stored with the row is used without a new download, and for that reason the
    // event type is not checked first.
    if (!l.xml.isEmpty()) {
        salva(l.xml);
        return;
    }
    if (l.tipo != QLatin1String("210200")) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível importar o XML.\rTIP_EVENTO diferente de 210200."),
            platform::MessageKind::Information);
        return;
    }
    QString xml;
    if (!fiscal::BaixaXMLPorChave(m_conexao, l.idMde, l.chave, xml))
        return;
    // The reload brings in what the download recorded, but moves the selection to its own target
    // or to the first row, so the previous position is restored. Saving comes last because it may
    // close the window.
    recarregaMDe();
    if (r < DBGridMDe->rowCount())
        DBGridMDe->setCurrentCell(r, 0);
    salva(xml);
}

void TFormEventosNfe::BitBtnBuscaClick()
{
    const fiscal::TTipoBuscaMDe tipo = fiscal::TTipoBuscaMDe(cbTipoConsulta->currentIndex());
    const fiscal::TResultadoBuscaMDe r = fiscal::BuscaPendentesMDe(m_conexao, tipo, AmbienteBusca);
    // A search that did not run leaves the lists, the targets and the page as they were.
    if (!r.executada)
        return;
    // Set before FormShow, because recarregaMDe reads them to choose the row to select. The NSU is
    // read back from the parameter instead of being calculated here.
    m_idSelecionar = r.idSelecionar;
    m_chaveSelecionar = r.chaveSelecionar;
    edUltimoNSU->setText(shared::LeParametro(m_conexao, QStringLiteral("NFE-ULTNSU")));
    FormShow();
    AbrePagina(Manifestacao);
}

// Empties the stored NSU before searching; the search that follows is the normal one, with the
// type chosen in the combo box.
void TFormEventosNfe::BuscarPendentesDoInicio()
{
    shared::GravaParametro(m_conexao, QStringLiteral("NFE-ULTNSU"), QString(),
                           QStringLiteral("Último NSU consultado"), 0, true);
    // The field is cleared here as well, since BitBtnBuscaClick updates it only after a search
    // that ran.
    edUltimoNSU->clear();
    BitBtnBuscaClick();
}

} // namespace tavil::issuer
