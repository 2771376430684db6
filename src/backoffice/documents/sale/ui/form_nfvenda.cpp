/*
 * Builds the sale invoice window, opens it on a new, copied or recorded invoice, and registers the
 * browse actions that start it. The invoice lives in dados; section objects such as destinatario,
 * produtos and transporte edit it through the window. The flag dados.estado.bshowing is shared by
 * all of them: while it is true GravaCampo drops writes and the focus follower opens no section,
 * so loading is not taken for editing. A caller constructs the form, links billing and saving,
 * sets Tag and the ids, calls FormShow, and runs exec only if that returned true.
 */
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "shared/payments/tef/ui/tef_pendentes_partida.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/pdf_viewer/ui/visualizador_pdf.h"
#include "shared/routines/system/local_paths.h"

namespace tavil::backoffice::sale {

namespace {

// A named function and not a lambda, because IncluiEmSequencia recognises the default editor by
// comparing this address.
int ExecutaEditorModal(items::TFormCadItem &f)
{
    return f.exec();
}

} // namespace

// --- sections ----------------------------------------------------------------------------------------

TSecaoNFVenda::TSecaoNFVenda(const QString &nome, const QString &titulo, int alturaFechada, QWidget *parent)
    : QFrame(parent), m_fechada(alturaFechada)
{
    setObjectName(nome);
    setFrameShape(QFrame::StyledPanel);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(4, 2, 4, 4);
    coluna->setSpacing(2);
    auto *barra = new QHBoxLayout;
    botao = new QToolButton(this);
    // mid(5) drops the "Panel" prefix, so "PanelFatura" gives the object names "BitBtnFatura" and
    // "LabelFatura". A section name must therefore start with a five-letter prefix.
    botao->setObjectName(QStringLiteral("BitBtn") + nome.mid(5));
    botao->setText(QStringLiteral("-"));
    botao->setFixedSize(18, 18);
    rotulo = new QLabel(titulo, this);
    rotulo->setObjectName(QStringLiteral("Label") + nome.mid(5));
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    barra->addWidget(botao);
    barra->addWidget(rotulo);
    barra->addStretch();
    coluna->addLayout(barra);
    corpo = new QWidget(this);
    coluna->addWidget(corpo);
}

// isHidden reports an explicit hide, whereas isVisible would also be false while the window itself
// is not shown yet. The state is thus already right during construction.
bool TSecaoNFVenda::aberta() const
{
    return !parte()->isHidden();
}

// The open state is read before the part changes and reapplied afterwards, so a closed section
// stays closed with its new part. corpo is shown in between because a widget inside a hidden
// parent cannot appear.
void TSecaoNFVenda::defineParteAberta(QWidget *parteAberta)
{
    const bool sim = aberta();
    m_parteAberta = parteAberta;
    corpo->show();
    abre(sim);
}

// aoAbrir is called on every call, even when the state does not change, so its handler must
// tolerate repeats.
void TSecaoNFVenda::abre(bool sim)
{
    parte()->setVisible(sim);
    botao->setText(sim ? QStringLiteral("-") : QStringLiteral("+"));
    if (aoAbrir)
        aoAbrir(sim);
}

// A nominal height, not the measured one: 127 when open, otherwise the value given to the
// constructor, such as 57 for PanelFatura.
int TSecaoNFVenda::altura() const
{
    return aberta() ? 127 : m_fechada;
}

// Until defineCores supplies a resting colour, the title falls back to the section's own palette.
// The flag is remembered so that defineCores can repaint the title in its current state.
void TSecaoNFVenda::destaca(bool ativo)
{
    m_destacada = ativo;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, ativo                    ? m_corAtiva
                                     : m_corRepouso.isValid() ? m_corRepouso
                                                              : palette().color(QPalette::WindowText));
    rotulo->setPalette(p);
}

void TSecaoNFVenda::defineCores(const QColor &repouso, const QColor &ativa)
{
    m_corRepouso = repouso;
    m_corAtiva = ativa;
    destaca(m_destacada);
}

// --- construction -------------------------------------------------------------------------------------

TFormNFVenda::TFormNFVenda(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_composicao(std::make_unique<items::TDMComposicao>(conexao)),
      m_prodLocaisDoc(std::make_unique<shared::TProdutoLocais>(&conexao)),
      m_locaisEditor(std::make_unique<shared::TProdutoLocais>(&conexao))
{
    setObjectName(QStringLiteral("FormNFVenda"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Venda"));
    // The hooks receive defaults here so that the window can work alone; whoever creates it may
    // replace them afterwards.
    aoFinalizar = [](TFormNFVenda &) {
        shared::MostraMensagem(
            QStringLiteral("A gravação da nota fiscal ainda não está disponível nesta versão."),
            platform::MessageKind::Information);
    };
    executaEditorItem = &ExecutaEditorModal;
    executaDialogo = [](QDialog &d) { return d.exec(); };
    pedeSenhaSupervisor = [] { return shared::SolicitaSenhaSupervisor(QString(), true, true); };
    dataServidor = [this] { return shared::LeDataHoraServidor(&m_conexao, u'D').date(); };
    // nullopt means the question was cancelled, while an accepted dialog returns its text even if
    // that is empty. Callers must keep the two apart.
    perguntaNumeroSerie = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t =
            QInputDialog::getText(this, QStringLiteral("Nova Série/Modelo"),
                                  QStringLiteral("Informe o número inicial \npara a emissão de nota fiscal"),
                                  QLineEdit::Normal, QStringLiteral("0"), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    dados.NovaNota();
    MontaTela();
    resize(780, 725);
    // The data source is connected only after the record exists and the screen is built, because
    // dsNFVendaDataChange works on both. The explicit call below does the first refresh.
    auto *dsNFVenda = new platform::dataset::DataSource(this);
    dsNFVenda->setDataSet(&dados.CDSNFVENDA);
    for (auto sinal :
         {&platform::dataset::DataSource::dataChanged, &platform::dataset::DataSource::recordsChanged})
        connect(dsNFVenda, sinal, this, &TFormNFVenda::dsNFVendaDataChange);
    connect(dsNFVenda, &platform::dataset::DataSource::fieldChanged, this,
            &TFormNFVenda::dsNFVendaDataChange);
    dsNFVendaDataChange();
    // the section holding the focus shows its title in the active colour
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *novo) {
        // Focus leaving the application arrives as null, and a dialog over this one has another
        // window(). Both are ignored, so the highlighted section keeps its colour meanwhile.
        if (!novo || novo->window() != this)
            return;
        // Stays null when the focus is in none of the sections, such as on the footer;
        // DestacaPainel then clears every highlight.
        TSecaoNFVenda *secao = nullptr;
        for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp,
                                 PanelDadosTransportadora, PanelFatura, PanelDadosAdicionais, PanelLocais})
            if (s && s->isAncestorOf(novo))
                secao = s;
        // the focus coming into the billing section or the export data from outside it, or reaching a field
        // of the closed billing section
        for (QWidget *painel : {static_cast<QWidget *>(PanelFatura), static_cast<QWidget *>(pnlExportacao)})
            if (painel && painel->isAncestorOf(novo) && !dados.estado.bshowing &&
                (!(antes && painel->isAncestorOf(antes)) ||
                 (painel == PanelFatura && !PanelFatura->aberta() && novo != PanelFatura->botao))) {
                // PanelFaturaEnter highlights the billing section itself. Returning here keeps the
                // call at the end from replacing that highlight, which matters for the export
                // panel, since it belongs to no section.
                PanelFaturaEnter();
                return;
            }
        if (secao == PanelDadosProdutos && !dados.estado.bshowing &&
            !(antes && PanelDadosProdutos->isAncestorOf(antes)))
            produtos->PanelDadosProdutosEnter();
        DestacaPainel(secao);
    });
}

TFormNFVenda::~TFormNFVenda()
{
    // From here on GravaCampo refuses writes, so a late editor signal cannot change the record
    // during destruction.
    dados.estado.bshowing = true;
    // The dialog hides itself after this window's members are gone: the editors' leave signals and the
    // focus follower must not reach them.
    disconnect(qApp, nullptr, this, nullptr);
    for (QWidget *w : findChildren<QWidget *>())
        w->blockSignals(true);
}

void TFormNFVenda::MontaTela()
{
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(4, 4, 4, 4);
    externo->addWidget(MontaCabecalho());
    auto *rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *conteudo = new QWidget(rolagem);
    m_corpo = new QVBoxLayout(conteudo);
    m_corpo->setContentsMargins(0, 0, 0, 0);
    m_corpo->setSpacing(3);
    rolagem->setWidget(conteudo);
    externo->addWidget(rolagem, 1);

    MontaDestinatario();
    MontaProdutos();
    MontaImpostos();
    MontaTransportadora();
    // Only the frame and an empty layout are made here; DefineSecaoFaturamento later places the
    // billing widget inside. The section is appended at this point so that it sits above those
    // created after it.
    PanelFatura =
        new TSecaoNFVenda(QStringLiteral("PanelFatura"), QStringLiteral("Faturamento"), 57, conteudo);
    m_layoutFaturamento = new QVBoxLayout(PanelFatura->corpo);
    m_layoutFaturamento->setContentsMargins(0, 0, 0, 0);
    m_corpo->addWidget(PanelFatura);
    MontaAdicionais();
    MontaLocais();
    m_corpo->addStretch();
    // PanelLocais is not part of this accordion; FormShow opens it when the invoice has places to
    // show.
    for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp, PanelDadosTransportadora,
                             PanelFatura, PanelDadosAdicionais})
        connect(s->botao, &QToolButton::clicked, this, [this, s] { ExpandePainel(s); });
    // the recipient open, the taxes, carrier and billing closed
    PanelCalculoImp->abre(false);
    PanelDadosTransportadora->abre(false);
    PanelFatura->abre(false);

    auto *rodape = new QHBoxLayout;
    referencias = new TReferenciasNFVenda(*this, this);
    lblAmbiente = new QLabel(this);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    BitBtnImprimir = Botao(this, "BitBtnImprimir", QStringLiteral("&Finalizar"));
    BitBtnEntregaFutura = Botao(this, "BitBtnEntregaFutura", QStringLiteral("Entrega Futura"));
    BitBtnEntregaFutura->hide();
    BitBtnExportacao = Botao(this, "BitBtnExportacao", QStringLiteral("Exportação"));
    BitBtnExportacao->hide();
    rodape->addWidget(referencias->btnComplemento);
    rodape->addWidget(BitBtnEntregaFutura);
    rodape->addWidget(BitBtnExportacao);
    rodape->addWidget(referencias->bNotaEmpenho);
    rodape->addWidget(lblAmbiente);
    rodape->addStretch();
    panelContingentia = new QFrame(this);
    panelContingentia->setObjectName(QStringLiteral("panelContingentia"));
    {
        auto *aviso = new QVBoxLayout(panelContingentia);
        aviso->setContentsMargins(4, 0, 4, 0);
        aviso->setSpacing(0);
        for (const QString &linha :
             {QStringLiteral("NF-e sendo realizada em"), QStringLiteral("ambiente de Contingência")}) {
            auto *l = new QLabel(linha, panelContingentia);
            l->setAlignment(Qt::AlignCenter);
            QFont fonte = l->font();
            fonte.setBold(true);
            l->setFont(fonte);
            aviso->addWidget(l);
        }
    }
    panelContingentia->hide();
    rodape->addWidget(panelContingentia);
    rodape->addSpacing(10);
    rodape->addWidget(BitBtnImprimir);
    externo->addLayout(rodape);
    connect(BitBtnEntregaFutura, &QPushButton::clicked, this, &TFormNFVenda::BitBtnEntregaFuturaClick);
    connect(BitBtnExportacao, &QPushButton::clicked, this, &TFormNFVenda::BitBtnExportacaoClick);

    // the export data floats over the window above the footer, offering the vehicle's states but "EX"
    QStringList ufs;
    // Reads the vehicle's combo box, so MontaTransportadora must have run before. Entry 0 is
    // skipped along with "EX": of the entries at 1, 2 and 3 being "SP", "EX" and "RJ", the list
    // keeps "SP" and "RJ".
    for (int i = 1; i < transporte->ComboBoxUF_VEICULO->count(); ++i)
        if (transporte->ComboBoxUF_VEICULO->itemText(i) != QLatin1String("EX"))
            ufs << transporte->ComboBoxUF_VEICULO->itemText(i);
    pnlExportacao = new TPainelExportacaoNFVenda(*this, ufs);
    // Delete clears the shipping state as it clears the vehicle's
    pnlExportacao->dbcbxUF_EMBARQ->installEventFilter(transporte);
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormNFVenda::BitBtnImprimirClick);
}

// --- helpers ------------------------------------------------------------------------------------------

QVariant TFormNFVenda::Campo(const char *campo) const
{
    const auto *f = dados.CDSNFVENDA.findField(QString::fromLatin1(campo));
    return f && !dados.CDSNFVENDA.isEmpty() ? f->value() : QVariant();
}

// Writes one header field and posts it at once. Nothing happens while bshowing is true or without
// a record, and no error is reported, so code that runs during loading has to write to the dataset
// directly, as FormShow does for the salesperson.
void TFormNFVenda::GravaCampo(const char *campo, const QVariant &valor)
{
    if (dados.estado.bshowing)
        return;
    ClientDataSet &c = dados.CDSNFVENDA;
    if (c.isEmpty())
        return;
    // Only a record at rest is put into edit mode; one already being edited or inserted is used as
    // it is, and the post below ends that edit too.
    if (c.state() == platform::dataset::DataSetState::Browse)
        c.edit();
    c.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    c.post();
}

// An explicit setting wins. Otherwise the answer is true only while executaEditorItem still holds
// ExecutaEditorModal: target returns null for a hook of another type, so a replaced editor
// switches the sequence off.
bool TFormNFVenda::IncluiEmSequencia() const
{
    if (incluiEmSequencia)
        return *incluiEmSequencia;
    const auto *editor = executaEditorItem.target<int (*)(items::TFormCadItem &)>();
    return editor && *editor == &ExecutaEditorModal;
}

bool TFormNFVenda::ExisteCFOP(const QString &cfop)
{
    return sale_form::TCadastrosNFVenda(m_conexao).ExisteCFOP(cfop);
}

bool TFormNFVenda::ExecutaDialogo(QDialog &d)
{
    return executaDialogo(d) == QDialog::Accepted;
}

bool TFormNFVenda::A1NaoMovimenta() const
{
    return sale_form::A1NaoMovimenta(ufEmitente, Campo("NF_MODELO").toString(), m_existeModelo55);
}

// Takes over the widget and deletes the one placed before, so pointers to the old widget or its
// fields become invalid. Passing the same widget again changes nothing, and null leaves the
// section empty.
void TFormNFVenda::DefineSecaoFaturamento(QWidget *widget, QWidget *parteAberta)
{
    if (m_faturamento == widget)
        return;
    // The section must let go of the old open part before the delete, or it would keep a pointer
    // to a destroyed widget.
    PanelFatura->defineParteAberta(nullptr);
    delete m_faturamento;
    m_faturamento = widget;
    if (widget) {
        widget->setParent(PanelFatura->corpo);
        m_layoutFaturamento->addWidget(widget);
        widget->show();
        // a widget placed later goes to the end of the keyboard's order: its fields follow the section's
        // button, before the next section
        QList<QWidget *> campos;
        // The focus chain is circular, so the walk ends on returning to widget or on the first
        // control outside it. The fields are collected before any reordering because setTabOrder
        // changes the very chain being walked.
        for (QWidget *w = widget->nextInFocusChain(); w != widget && widget->isAncestorOf(w);
             w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                campos << w;
        // Each field is linked after the previous one, beginning with the button: fields A and B
        // give button, A, B.
        QWidget *anterior = PanelFatura->botao;
        for (QWidget *w : campos) {
            QWidget::setTabOrder(anterior, w);
            anterior = w;
        }
        PanelFatura->defineParteAberta(parteAberta);
    }
}

// At most one section ends up highlighted, and null clears them all.
void TFormNFVenda::DestacaPainel(TSecaoNFVenda *secao)
{
    for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp, PanelDadosTransportadora,
                             PanelFatura, PanelDadosAdicionais, PanelLocais})
        if (s)
            s->destaca(s == secao);
}

void TFormNFVenda::MostraAmbiente()
{
    // An empty emission type or "1" hides the contingency notice; any other value shows it.
    panelContingentia->setVisible(!m_parametros.emissao.isEmpty() &&
                                  m_parametros.emissao != QLatin1String("1"));
    // Hidden first, so an environment other than "1" or "2" leaves no label on screen.
    lblAmbiente->hide();
    if (m_parametros.ambiente == QLatin1String("1")) {
        const QColor verde(Qt::darkGreen);
        QPalette p = lblAmbiente->palette();
        p.setColor(QPalette::WindowText, verde);
        lblAmbiente->setPalette(p);
        lblAmbiente->setText(QStringLiteral("Ambiente: Produção"));
        lblAmbiente->show();
        // Both colours are the same green, so in production the titles no longer change colour
        // with the focus.
        for (TSecaoNFVenda *s : {PanelDestinatario, PanelDadosProdutos, PanelCalculoImp,
                                 PanelDadosTransportadora, PanelFatura, PanelDadosAdicionais})
            s->defineCores(verde, verde);
        for (QLabel *l : {emissaoNota->LabelNumeroNF, emissaoNota->LabelSerie, destinatario->lblAtacado,
                          pnlExportacao->LabelEmbarque}) {
            QPalette pl = l->palette();
            pl.setColor(QPalette::WindowText, verde);
            l->setPalette(pl);
        }
    } else if (m_parametros.ambiente == QLatin1String("2")) {
        lblAmbiente->setText(QStringLiteral("Ambiente: Homologação"));
        lblAmbiente->show();
    }
}

// A logged-in code of 0 or less is not restricted. For other employees only kSemAcesso disables a
// button; any other level of permission allows it. The carrier menu simply copies the state of its
// button.
void TFormNFVenda::HabilitaNovosCadastros()
{
    const int funcionario = shared::CodigoFuncionarioLogado;
    auto temDireito = [funcionario](int modulo) {
        return funcionario <= 0 ||
               shared::PermissoesFuncionarioModulo(funcionario, modulo) != QLatin1String(shared::kSemAcesso);
    };
    destinatario->BitBtnNovoCliente->setEnabled(temDireito(1));
    transporte->BitBtnNovoTranspo->setEnabled(temDireito(2));
    transporte->MenuTransportadorNovo->setEnabled(transporte->BitBtnNovoTranspo->isEnabled());
}

// Toggles the section and keeps the lower strip to one open section. Opening PanelFatura closes an
// open PanelDestinatario, while opening the products or additional data closes nothing. Closing a
// section does not open another.
void TFormNFVenda::ExpandePainel(TSecaoNFVenda *secao)
{
    if (!secao)
        return;
    const bool abrir = !secao->aberta();
    secao->abre(abrir);
    // a section that opens closes its neighbours of the lower strip
    if (abrir && secao != PanelDadosProdutos && secao != PanelDadosAdicionais)
        for (TSecaoNFVenda *s : {PanelDestinatario, PanelCalculoImp, PanelDadosTransportadora, PanelFatura})
            if (s != secao && s->aberta())
                s->abre(false);
    // the payment-forms button and the payments grid follow the billing section
    if (secao == PanelFatura)
        MostraFormasPagamento(abrir, true);
    else if (secao == PanelDadosTransportadora) {
        // Closing the carrier section brings the payment controls back, and opening it hides them.
        // The exception is a prefatura that is not conditional, whose payments stay in view.
        if (!abrir)
            MostraFormasPagamento(true, false);
        else if (!dados.estado.Prefatura || dados.estado.Prefatura_Condicional)
            MostraFormasPagamento(false, false);
    } else if (abrir && (secao == PanelDestinatario || secao == PanelCalculoImp))
        MostraFormasPagamento(false, false);
}

void TFormNFVenda::PanelFaturaEnter()
{
    // the closed section opens in place; the other sections stay as they are, so that no field the keyboard
    // walks through goes out of its reach
    if (!PanelFatura->aberta() && QApplication::focusWidget() != PanelFatura->botao) {
        // Not reached when the focus is on the section's own button: tabbing onto the button
        // leaves the section closed, and opening it remains the button's job.
        PanelFatura->abre(true);
        MostraFormasPagamento(true, true);
    }
    // The cast gives null when no billing widget or one of another type is installed; then only
    // the highlight changes.
    if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento()))
        w->Entra(natureza->EditNatOperacao->text());
    DestacaPainel(PanelFatura);
}

void TFormNFVenda::AlternaPainelPagamentos(bool pagamentos)
{
    PanelFatura->rotulo->setText(pagamentos ? QStringLiteral("Pagamentos") : QStringLiteral("Faturamento"));
    if (controlesFaturamento.alternaLayout)
        controlesFaturamento.alternaLayout(pagamentos);
}

// Shows or hides the payment button and grid supplied through controlesFaturamento. The hooks are
// optional: without the button or the grid nothing is done, without utilizacaoForma the invoice
// counts as having a single form, and without versaoLayout the layout is taken as "4.00".
void TFormNFVenda::MostraFormasPagamento(bool mostra, bool verificaVersao)
{
    const TControlesFaturamento &c = controlesFaturamento;
    if (!c.BitBtnFormasPagamento || !c.DBGridPagamentos)
        return;
    const bool multiplas =
        c.utilizacaoForma && c.utilizacaoForma() == QLatin1String("M"); // several payment forms
    const bool temPagamentos = !dados.cdsPagamentos.isEmpty();
    if (!mostra) {
        // a converted managerial coupon keeps its payments in sight, unless it is a conditional one
        if (!c.DBGridPagamentos->isHidden() &&
            (!dados.estado.Prefatura || dados.estado.Prefatura_Condicional))
            for (QWidget *w : {c.BitBtnFormasPagamento, c.btnCreditoCliente, c.DBGridPagamentos})
                if (w)
                    w->hide();
        return;
    }
    if (c.DBGridPagamentos->isHidden() && multiplas) {
        c.BitBtnFormasPagamento->show();
        if (temPagamentos)
            c.DBGridPagamentos->show();
    }
    if (!verificaVersao)
        return;
    // Any layout other than "4.00" takes the button away, even if the step above has just shown
    // it. With "4.00" the button appears for a single form as well, while the grid also needs an
    // open section, recorded payments and the use "M".
    const QString versao = c.versaoLayout ? c.versaoLayout() : QStringLiteral("4.00");
    if (versao != QLatin1String("4.00")) {
        c.BitBtnFormasPagamento->hide();
        return;
    }
    c.BitBtnFormasPagamento->show();
    // the grid has no room in the closed section
    if (!PanelFatura->aberta())
        c.DBGridPagamentos->hide();
    else if (temPagamentos && multiplas)
        c.DBGridPagamentos->show();
}

// --- the opening --------------------------------------------------------------------------------------

void TFormNFVenda::CarregaListas()
{
    emissaoNota->PreencheVendedores();
    transporte->PreencheTransportadoras();
    {
        // The tax number and state are optional, and an absent one leaves the window's previous
        // value in place. m_existeModelo55 is kept because A1NaoMovimenta depends on it.
        const sale_form::TLojaNFVenda loja = sale_form::TCadastrosNFVenda(m_conexao).Loja();
        if (loja.cnpj)
            cnpjEmitente = *loja.cnpj;
        if (loja.uf)
            ufEmitente = *loja.uf;
        m_existeModelo55 = loja.existeModelo55;
        FrFoto1->icodigo = 0;
        try {
            FrFoto1->Carregafoto(loja.logo);
        } catch (const std::exception &) {
            // a logo that is not a picture the window can show is left out
        }
        FrFoto1->LabelFoto->hide();
        FrFoto1->ImageIcone->setToolTip(
            QStringLiteral("Para alterar a imagem, utilize o cadastro de emitente"));
    }
    // The copy in estado serves the rules that receive only dados, so both must change together.
    dados.estado.ufEmitente = ufEmitente;
}

// Tests or applies the price table on one line. A test fills resultado and leaves the items alone.
// A record number out of range, or a table that changes nothing, returns the cleared resultado.
void TFormNFVenda::Aplicar_TabelaPrecos(ClientDataSet &itens, int recNo, bool testar,
                                        TResult_Aplicacao &resultado)
{
    resultado = {};
    if (recNo <= 0 || recNo > itens.recordCount())
        return;
    ItensParaTabelaPreco();
    // recNo counts from 1 and the vector from 0, so record 3 reads element 2. The line is a copy:
    // prices computed in a test do not reach m_linhasTabPreco.
    shared::TLinhaTabelaPreco linha = m_linhasTabPreco[std::size_t(recNo - 1)];
    const shared::TResult_Aplicacao r =
        fraPesqTabelaPrecos->Aplicar_TabelaPrecos(linha, true, recNo, testar, false, m_avisaAplicacaoParcial);
    if (r.Alterou == shared::tatp_NaoAlterou)
        return;
    resultado.tipo = r.Alterou == shared::tatp_Desconto_Item ? tatp_Desconto : tatp_Preco;
    resultado.percentual = r.Percentual_Efetivo;
    resultado.valor = r.Valor_Aplicado;
    if (testar)
        return;
    itens.setRecNo(recNo);
    // An edit begun by the caller is left open for the caller to post or cancel; only an edit
    // started here is posted here.
    const bool editando = itens.state() != platform::dataset::DataSetState::Browse;
    if (!editando)
        itens.edit();
    itens.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(linha.cVl_Unit);
    itens.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(linha.cVl_Desconto);
    itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).setAsInteger(linha.iID_Tab_Preco);
    if (!editando)
        itens.post();
}

// Settles card transactions left pending by an earlier run before another invoice is opened. Any
// parameter value other than "S" skips the check and answers true. When the check fails, the
// application is asked to end and false makes FormShow give up.
bool VerificaTEFPendenteNFVenda(platform::db::Connection &conexao)
{
    if (shared::LeParametro(conexao, QStringLiteral("NFE_TEF_INTEGRADO")).trimmed() != QLatin1String("S"))
        return true;
    QStringList confirmadas;
    if (shared::tef::VerificaTransacoesTEFPendentes(conexao, shared::ArquivoIniLocal, false, &confirmadas)) {
        // A crash between the commit and the confirmation: the invoice's payment is confirmed now.
        if (!confirmadas.isEmpty()) {
            try {
                sale_save::ConfirmaTransacoesPagamentoNSU(conexao, confirmadas);
            } catch (const std::exception &) {
                // The terminal has confirmed them; the rows keep "N" until the next save of the invoice.
            }
        }
        return true;
    }
    shared::SolicitaTerminoAplicacao();
    return false;
}

// Loads the invoice in two phases. With bshowing true the record, lists and parameters are filled
// without side effects; then the flag is released and the nature and customer are entered as if
// typed, so that their handlers write to the record. False means the window must not be executed;
// its callers then discard it.
bool TFormNFVenda::FormShow()
{
    dados.estado.bshowing = true;
    m_vinculosImportacao = nullptr; // an invoice being opened was imported from nothing yet
    bImpItensNFC = false;
    m_parametros = sale_form::LeParametrosAbertura(m_conexao);
    // every invoice starts with the line editor's manual ICMS and IPI box unticked
    shared::GravaParametro(m_conexao, QStringLiteral("NFV_ICMS_IPI_MANUAL"), QStringLiteral("N"),
                           QStringLiteral("Item NFVenda - Lembrar a opção - marcada ou desmarcada"), 0, true);
    if (!VerificaTEFPendenteNFVenda(m_conexao)) {
        dados.estado.bshowing = false;
        return false;
    }
    // The lists come before the invoice, since the steps below need the issuer's state, the
    // registered salespeople and the carriers.
    CarregaListas();
    HabilitaNovosCadastros();
    produtos->MenuItem1Click(false);
    // Three cases come out of Tag and iNF_Clonar: Tag 1 is a recorded invoice, Tag 0 with a
    // positive iNF_Clonar is a copy, and Tag 0 with 0 is a new one. With Tag 1, iNF_Clonar is
    // ignored.
    const bool recorded = Tag == 1;
    bNotaClonada = Tag == 0 && iNF_Clonar > 0;
    fraPesqTabelaPrecos->setUsar_Tab_Preco(shared::TPesqTabelaPrecos::ParametroLigado(
        m_conexao, shared::TPesqTabelaPrecos::Param_NFe_Usar_Tabela_Preco()));
    fraPesqTabelaPrecos->setVisible(fraPesqTabelaPrecos->bUsar_Tab_Preco());
    fraPesqTabelaPrecos->iCasasDecPreco = shared::CasasDecimaisPreco;
    emissaoNota->PreencheSeries(!recorded);

    sale_form::TResultadoAbertura aberta;
    bool precosAtualizados = false; // the lines were brought up to the products' current prices
    if (recorded || bNotaClonada) {
        dados.estado.Tag = Tag;
        sale_form::AplicaParametros(m_parametros, dados);
        // "Deseja atualizar os valores dos itens?" for a copy and for a recorded invoice, unless card
        // transactions already paid the recorded one
        sale_form::TValorUnitarioAbertura valor(
            m_conexao, m_parametros.msgRecalcularValorItens,
            recorded && sale_form::TemTransacaoTEFConfirmada(m_conexao, iID_NFVenda));
        aberta = sale_form::AbreNotaGravada(dados, m_conexao, recorded ? iID_NFVenda : iNF_Clonar,
                                            bNotaClonada, agora(), valor);
        // The answer exists only after the load, which is where valor is used. It is kept because
        // the taxes and instalments can be redone only at the end, once the customer and nature
        // are in place.
        precosAtualizados = valor.decisao() == platform::AnswerYes;
        if (!aberta.aberta) {
            dados.estado.bshowing = false;
            shared::MostraMensagem(aberta.mensagem, aberta.tipoMensagem);
            return false;
        }
        // Assigned again so that estado agrees with the window whatever the load left there.
        dados.estado.Tag = Tag;
        // A recorded invoice's lines bring the locations they moved; a copy starts without any.
        if (recorded)
            CarregaLocaisDaNota(*this, iID_NFVenda);
        if (aberta.numeroComplemento > 0) {
            referencias->RetomaComplemento(aberta.numeroComplemento, aberta.finalidadeComplemento);
        }
        sale_form::DescontaJurosDasDespesas(dados);
    } else {
        sale_form::IniciaNotaNova(dados, emissaoNota->CDSNFVENDA_GEN_ID, m_parametros, agora());
        // A fresh installation: say what to register before the invoice can be saved.
        if (const QString faltam =
                sale_form::CadastrosFaltantesNotaNova(m_conexao, emissaoNota->CDSNFVENDA_GEN_ID);
            !faltam.isEmpty())
            shared::MostraMensagem(faltam, platform::MessageKind::Information);
        dados.estado.ufEmitente = ufEmitente;
        // the logged-in employee sells the invoice only when he is one of the salespeople
        if (shared::CodigoFuncionarioLogado > 0 &&
            emissaoNota->TemVendedor(shared::CodigoFuncionarioLogado)) {
            // Written directly to the dataset because bshowing is still true and GravaCampo would
            // drop the value.
            dados.CDSNFVENDA.edit();
            dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_VENDEDOR"))
                .setAsInteger(shared::CodigoFuncionarioLogado);
            dados.CDSNFVENDA.post();
        }
    }
    dados.estado.ufEmitente = ufEmitente;
    // sEstado starts as the issuer's state; loading a customer below lets DefineEstadoDestino
    // replace it.
    dados.estado.sEstado = ufEmitente;
    referencias->btnComplemento->setEnabled(Tag == 0 && !referencias->OrigemComplemento());
    totais->HabilitaImpostosManuais();
    emissaoNota->dblSerieModelo->setEnabled(Tag == 0 && !bNotaClonada);
    // From here on GravaCampo stores values, which the simulated typing below relies on.
    dados.estado.bshowing = false;

    // the nature and the customer as if typed
    if (!recorded && (bDevolucaoCompra || !bNotaClonada))
        aberta.descricaoNatureza = sale_form::NaturezaPropostaNotaNova(m_conexao, bDevolucaoCompra);
    if (!aberta.descricaoNatureza.isEmpty()) {
        natureza->EditNatOperacao->setText(aberta.descricaoNatureza);
        // The simulated Return can replace the CFOP with the one proposed for the nature. A
        // recorded invoice gets its own code back; a new one or a copy keeps the proposal.
        const QString cfop = dados.estado.EditCFOP;
        natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        if (recorded && !cfop.isEmpty())
            dados.estado.EditCFOP = cfop;
        natureza->EditCFOP->setText(dados.estado.EditCFOP);
        // the nature given, the keyboard starts on the salesperson (the window shows with it focused)
        emissaoNota->dblVendedor->setFocus(Qt::OtherFocusReason);
    }
    if (aberta.idCliente > 0) {
        destinatario->LeClienteDaNota(aberta.idCliente);
        // a changed invoice of a customer no longer active is not opened, unless it was converted from
        // managerial coupons (its customer stays locked on it)
        if (recorded && !dados.estado.Prefatura &&
            (!destinatario->cdsCliente.active() || destinatario->cdsCliente.isEmpty())) {
            shared::MostraMensagem(
                QStringLiteral("%1 inativo, essa NF não pode ser alterada.").arg(QStringLiteral("Cliente")),
                platform::MessageKind::Information);
            // The refused invoice goes back to ignoring writes, so nothing more is stored in it
            // while the window is being discarded.
            dados.estado.bshowing = true;
            return false;
        }
        destinatario->DefineEstadoDestino();
        destinatario->DefineIndicadorIE();
        destinatario->id_cliente = aberta.idCliente;
        // the delivery address the invoice was recorded with
        const int endereco = Campo("ID_END_CMPL").toInt();
        // This has to follow the reading of the customer, whose address list RetomaEndereco
        // searches. The destination state is then set a second time, because the delivery address
        // may lie in another state than the customer.
        if (Campo("ENDERECO_ENTREGA").toString() == QLatin1String("S") && endereco > 0 &&
            enderecoEntrega->RetomaEndereco(endereco))
            destinatario->DefineEstadoDestino();
    }
    if (aberta.idTabelaPreco > 0) {
        ItensParaTabelaPreco();
        fraPesqTabelaPrecos->setTabelaPreco(aberta.idTabelaPreco, false, true);
        fraPesqTabelaPrecos->AtualizaEdicao();
    }
    // the pickup and delivery places, shown by their names
    if (locais->MostraLocaisDaNota()) {
        PanelLocais->show();
        PanelLocais->abre(true);
    }
    if (aberta.idTransportadora > 0) {
        // An inactive carrier blocks only a recorded invoice; a copy goes on and shows it.
        if (recorded && !transporte->TransportadoraAtiva(aberta.idTransportadora)) {
            shared::MostraMensagem(QStringLiteral("%1 inativo, essa NF não pode ser alterada.")
                                       .arg(QStringLiteral("Transportador")),
                                   platform::MessageKind::Information);
            dados.estado.bshowing = true;
            return false;
        }
        transporte->MostraTransportadora(aberta.idTransportadora);
    }
    MostraCabecalho();
    MostraAmbiente();
    // The month's rate must be in estado before the credit calculation on the next line.
    dados.estado.csimples_aliquota = sale_form::AliquotaSimplesDoMes(m_conexao, agora().date());
    CalculaCreditoSimplesNacional();
    produtos->AtualizaBotoesItens();
    // a recorded return to the supplier has the lines of the purchases it returns: no line is added by hand
    if (recorded || bNotaClonada) {
        const ClientDataSet &l = dados.cdsNFV_Item;
        const int devolucao = l.fieldByName(QStringLiteral("ID_ITEM_DEVOLUCAO")).index();
        // Rows are read by position, so the current line does not move. One line with a return id
        // above 0 is enough to disable the button, and the rule covers copies as well.
        for (int i = 0; i < l.recordCount(); ++i)
            if (!l.valueAt(i, devolucao).isNull() && l.valueAt(i, devolucao).toInt() > 0)
                produtos->BitBtnNovo->setEnabled(false);
    }
    produtos->AtualizaCalculaST();
    referencias->MostraNotaEmpenhoDasLinhas(dados.cdsNFV_Item);
    if (aoAbrir)
        aoAbrir();
    TravaPreFatura();
    // a recorded invoice of several payment forms opens with its payments out of sight: the billing section
    // shows them when it is opened
    if (recorded && controlesFaturamento.utilizacaoForma &&
        controlesFaturamento.utilizacaoForma() == QLatin1String("M"))
        for (QWidget *w : {controlesFaturamento.DBGridPagamentos, controlesFaturamento.BitBtnFormasPagamento,
                           controlesFaturamento.btnCreditoCliente})
            if (w)
                w->hide();
    // a recorded invoice at the products' current prices: its taxes and its instalments follow them
    if (recorded && precosAtualizados &&
        dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTPROD")).asCurrency() > platform::Currency()) {
        // The taxes come first because they can change the total over which the instalments are
        // then spread.
        CalculaImpostos();
        // the instalments follow the new total: spread over those recorded, made by the plan when none is
        if (dados.CDSCONTA_RECEBER.active() && !dados.CDSCONTA_RECEBER.isEmpty())
            EspalhaParcelas();
        else if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento()))
            w->AtualizaTotal();
    }
    // Left until the window is complete and bshowing is false, so the purchase's data enters
    // through the same writes as an edit by hand.
    if (!recorded && !bNotaClonada && ID_NFDevolucaoCompra > 0)
        CarregaDevolucaoAutomatica();
    // the credit the invoice's own receivables already use, given back while it is changed
    if (recorded)
        dados.estado.cAdicionar_Ao_Limite_Disponivel = sale_form::LimiteDaPropriaNota(
            m_conexao, iID_NFVenda, Campo("ID_FMAPGTO").toInt(), Campo("ID_PARCELA").toInt(),
            dados.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency());
    return true;
}

// --- installation -------------------------------------------------------------------------------------

namespace {

// Runs the window once for a recorded invoice. For new ones it loops, building a fresh form after
// each accepted save, until the user cancels or FormShow refuses.
void AbreNota(TFormBrowse &janela, int tag)
{
    for (;;) {
        TFormNFVenda form(*shared::ConexaoPrincipal, &janela);
        LigaFaturamentoEGravacao(form);
        form.Tag = tag;
        if (tag == 1) {
            if (janela.cdsModulo.isEmpty())
                return;
            form.iID_NFVenda = janela.cdsModulo.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
        } else {
            form.iNF_Clonar = janela.menuContexto->iNF_Clonar;
        }
        // Cleared as soon as the form has taken it, so the next pass does not copy again: with 120
        // selected, the first window copies invoice 120 and the second opens blank.
        janela.menuContexto->iNF_Clonar = 0;
        if (!form.FormShow())
            return;
        const int resultado = form.exec();
        // The browse is refreshed after a cancelled window too, not only after a save.
        janela.Filtra();
        if (tag == 1 || resultado != QDialog::Accepted)
            return;
        // the next new invoice once the documents the save showed (its DANFE) are closed: opened over
        // them, modal, it would leave them out of reach
        shared::AguardaVisualizadoresPdf();
    }
}

// The purchase browse's return actions: a new invoice that returns the current purchase, whole or in part,
// once the purchase may be returned so.
void DevolveCompra(TFormBrowse &janela, bool parcial)
{
    // The handler is tied to a browse that other modules share, hence the test of the module name
    // before ID_NFCOMPRA is read.
    if (janela.sModulo != QLatin1String("NFCOMPRA") || !janela.cdsModulo.active() ||
        janela.cdsModulo.isEmpty())
        return;
    const int idCompra = janela.cdsModulo.fieldByName(QStringLiteral("ID_NFCOMPRA")).asInteger();
    if (idCompra <= 0)
        return;
    platform::db::Connection &conexao = *shared::ConexaoPrincipal;
    // An error while checking and a plain refusal are reported apart: erro first, as an error,
    // then permitida with its explanation. The form is not even built in either case.
    const sale_imports::TPermissaoDevolucaoCompra permissao = sale_imports::PermiteDevolucaoCompra(
        conexao, idCompra, shared::LeParametro(conexao, QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER")));
    if (!permissao.erro.isEmpty()) {
        shared::MostraMensagem(permissao.erro, platform::MessageKind::Error);
        return;
    }
    if (!permissao.permitida) {
        shared::MostraMensagem(permissao.mensagem, platform::MessageKind::Information);
        return;
    }
    TFormNFVenda form(conexao, &janela);
    LigaFaturamentoEGravacao(form);
    // Both values must be set before FormShow, which loads the purchase into the new invoice when
    // this id is above 0.
    form.ID_NFDevolucaoCompra = idCompra;
    form.DevolucaoParcial = parcial;
    if (!form.FormShow())
        return;
    form.exec();
    janela.Filtra();
}

// The sale browse's "Nota Fiscal de Devolução de Compra": a new invoice returning goods to a supplier (the
// cash account must be set: the return's money goes through it).
void NotaDevolucaoCompra(TFormBrowse &janela)
{
    if (janela.Contexto().iContaIntegracaoCAIXA <= 0) {
        shared::MostraMensagem(
            QStringLiteral(
                "Conta do caixa não encontrada.\rUtilize o cadastro de parâmetros para informa-la."),
            platform::MessageKind::Information);
        return;
    }
    TFormNFVenda form(*shared::ConexaoPrincipal, &janela);
    LigaFaturamentoEGravacao(form);
    // FormShow reads this flag to propose the nature of a purchase return in place of the usual
    // one.
    form.bDevolucaoCompra = true;
    if (form.FormShow())
        form.exec();
    janela.Filtra();
    // The remaining rows are fetched before moving to the end, so last() lands on the true final
    // record and not on the last one loaded so far.
    janela.cdsModulo.fetchAll();
    janela.cdsModulo.last();
}

} // namespace

// Connects the window to the rest of the program by name. The handler names must match those the
// browse menus use, letter for letter, including their odd spellings. Whole and partial returns
// share one routine and differ only in the flag passed.
void InstalaNotaFiscalVenda()
{
    // The factory links billing and saving but does not call FormShow; whoever asks for the form
    // has to set its fields and open it. The form belongs to dono through Qt parentage.
    shared::RegistraFormulario(QStringLiteral("TFormNFVenda"), [](QWidget *dono) -> QWidget * {
        auto *form = new TFormNFVenda(*shared::ConexaoPrincipal, dono);
        LigaFaturamentoEGravacao(*form);
        return form;
    });
    shared::InstalaCadastroIntermediador();
    InstalaEntregaFuturaNFVenda();
    RegistraManipuladorBrowse(QStringLiteral("MenuItemNovaNFVClick"),
                              [](TFormBrowse &janela) { AbreNota(janela, 0); });
    RegistraManipuladorBrowse(QStringLiteral("MenuItemAlterarNFVClick"),
                              [](TFormBrowse &janela) { AbreNota(janela, 1); });
    RegistraManipuladorBrowse(QStringLiteral("NotaFiscaldeDevoluodeCompra1Click"), NotaDevolucaoCompra);
    RegistraManipuladorBrowse(QStringLiteral("mniDevolucaoNotaClick"),
                              [](TFormBrowse &janela) { DevolveCompra(janela, false); });
    RegistraManipuladorBrowse(QStringLiteral("DevoluoPartial1Click"),
                              [](TFormBrowse &janela) { DevolveCompra(janela, true); });
}

} // namespace tavil::backoffice::sale
