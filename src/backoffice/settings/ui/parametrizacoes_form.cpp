/*
 * Builds a tabbed settings dialog from a table of parameters, loads the stored values into its
 * controls and writes them back on OK. The constructor creates the widgets without reading any
 * settings; the first showEvent runs FormShow, which fills them. For a table entry, criaControle
 * picks the widget, carregaValor fills it and valorParaGravar turns it back into text, all
 * switching on the same codificacao. Pages with controls outside the table join at each stage
 * through the montaPaginaPropria, carregaPaginasProprias, validaPaginasProprias and
 * valoresPaginasProprias hooks. BitBtnOKClick gathers everything into one record, saves it, then
 * does the work that depends on a successful save.
 */
#include "backoffice/settings/ui/parametrizacoes_form.h"
#include "backoffice/settings/consultas_parametrizacao.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/settings/settings_save.h"
#include "backoffice/settings/settings_table.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/colors.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/sms_gateway.h"
#include "shared/routines/prices/price_table_picker.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_code_rules.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/key_preview.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

constexpr int kModuloNFVenda = 5;
constexpr int kRecursoComposicaoAutomaticaNFV = 159;
// White, used wherever the stripe colour is negative, meaning not set: as the colour dialog's
// starting point, for painting the field and for the saved value. With all channels equal it reads
// the same in BGR and RGB order.
constexpr int kCorPadraoCampo = 0xFFFFFF;

// The automatic-return settings window of the tax registrations, opened through the form registry.
const QString kDevolucaoAutomatica = QStringLiteral("TFormDevolucaoAutomatica");

} // namespace

// --- TFormParametrizacoes ---

TFormParametrizacoes::TFormParametrizacoes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormParametrizacoes"));
    shared::PreparaFormularioPadrao(this);
    setWindowTitle(QStringLiteral("Parâmetros do sistema"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(588, 568);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    setFont(fonte);
    idFuncionario = shared::CodigoFuncionarioLogado;
    sAtual = platform::programFolder();
    // The colour goes in and out through the reference, and is written only when the user accepts,
    // so a cancelled dialog leaves the caller's value as it was.
    EscolheCor = [this](int &cor) {
        const QColor escolhida = QColorDialog::getColor(
            platform::ui::colorFromTColor(cor < 0 ? kCorPadraoCampo : cor), this, QStringLiteral("Cor"));
        if (!escolhida.isValid())
            return false;
        cor = platform::ui::tcolorFromColor(escolhida);
        return true;
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControlParametros = new QTabWidget(this);
    PageControlParametros->setObjectName(QStringLiteral("PageControlParametros"));
    PageControlParametros->setUsesScrollButtons(true);
    // the arrows of the page tabs move between pages; their scroll buttons are for the mouse only
    for (QToolButton *b : PageControlParametros->tabBar()->findChildren<QToolButton *>())
        b->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(PageControlParametros, 1);
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelBotoes"));
    auto *botoes = new QHBoxLayout(painel);
    botoes->addStretch();
    BitBtnOK = new QPushButton(QStringLiteral("OK"), painel);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), painel);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in another
    // control could then press one. Enter is meant to move the focus, as FormKeyDown arranges.
    BitBtnOK->setAutoDefault(false);
    BitBtnCancelar->setAutoDefault(false);
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    raiz->addWidget(painel);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { BitBtnCancelarClick(); });

    // Needs PageControlParametros, which receives the pages.
    montaPaginas();
    // Only installed here; showEvent switches the key preview on and hideEvent switches it off, so
    // FormKeyDown gets keys just while the form is visible.
    m_teclas = std::make_unique<shared::PreVisualizacaoTeclas>(
        this, [this](QKeyEvent *e) { return FormKeyDown(e); });
}

// Defined here and not in the header, because the unique_ptr to PreVisualizacaoTeclas needs the
// complete type to delete it and the header only forward-declares that class.
TFormParametrizacoes::~TFormParametrizacoes() = default;

platform::db::Connection &TFormParametrizacoes::conexao() const
{
    return shared::ConexaoOuPrincipal(nullptr);
}

// Gives null for an unknown name, and the template version also gives null when the control is of
// another class. Callers here use the result directly, so renaming a control in the settings table
// means changing the names written in this file too.
QWidget *TFormParametrizacoes::Controle(const QString &nome) const
{
    return m_controles.value(nome, nullptr);
}

// Makes the widget for one table entry and registers it under its object name. carregaValor and
// valorParaGravar static_cast to the class chosen here, so a change of widget for a codificacao
// has to be made in all of these switches together.
QWidget *TFormParametrizacoes::criaControle(const TParametroForm &p, QWidget *pai)
{
    QWidget *controle = nullptr;
    switch (p.codificacao) {
    case TCodificacao::SimNao:
    case TCodificacao::UmZero:
    case TCodificacao::UmZeroNaoZero:
        controle = new QCheckBox(p.legenda, pai);
        break;
    case TCodificacao::Inteiro: {
        auto *spin = new QSpinBox(pai);
        // The spin box clamps to this range, on loading as well as on typing: with limits of 1 and
        // 31, a value of 40 would show as 31 and be saved as 31.
        spin->setRange(p.minimo, p.maximo);
        controle = spin;
        break;
    }
    case TCodificacao::Decimal:
        controle = new TKvNumEdit(pai);
        break;
    case TCodificacao::Texto:
    case TCodificacao::Senha: {
        auto *edit = new QLineEdit(pai);
        // Zero or less means no limit of its own, leaving Qt's default. A limit also cuts text set
        // by code, so a longer stored value is shown, and then saved, shortened.
        if (p.tamanhoMaximo > 0)
            edit->setMaxLength(p.tamanhoMaximo);
        if (p.codificacao == TCodificacao::Senha)
            edit->setEchoMode(QLineEdit::Password);
        controle = edit;
        break;
    }
    case TCodificacao::Indice:
    case TCodificacao::ComboValor: {
        auto *combo = new QComboBox(pai);
        combo->addItems(p.itens);
        controle = combo;
        break;
    }
    case TCodificacao::Cor: {
        // A read-only edit that works as a button: the event filter turns a mouse press into the
        // colour dialog. The pointer and m_corListra hold a single colour, so the table can have
        // just one entry of this kind.
        EditCorListra = new QLineEdit(QStringLiteral("     Alterar"), pai);
        EditCorListra->setReadOnly(true);
        EditCorListra->setCursor(Qt::PointingHandCursor);
        EditCorListra->installEventFilter(this);
        controle = EditCorListra;
        break;
    }
    case TCodificacao::Serie:
        dblSerieModelo = new QComboBox(pai);
        dblSerieModelo->setToolTip(
            QStringLiteral("Para criar uma nova série e modelo, entre na configuração da nota fiscal "));
        // Lets Delete clear the choice, since a list that is not editable offers no other way back
        // to no selection. As with the colour, one pointer serves one table entry.
        dblSerieModelo->installEventFilter(this);
        controle = dblSerieModelo;
        break;
    }
    controle->setObjectName(p.controle);
    // Object names must be unique in the table: a second entry with the same name would replace
    // the first, and both settings would then load into and save from one widget.
    m_controles.insert(p.controle, controle);
    return controle;
}

// Creates one scrollable page per name, going through the settings table in order, so the table's
// order is the order on screen. Some keys get extra widgets beside their control; the pointers
// kept for these are used without a check by the connections below and by FormShow, so their table
// entries must exist.
void TFormParametrizacoes::montaPaginas()
{
    const QStringList paginas = PaginasParametrizacoes();
    const QStringList nomes = NomesPaginasParametrizacoes();
    // The two lists run in parallel: titles match the table's pagina, and the name at the same
    // index becomes the page's object name, used for page-specific rules and for choosing the help
    // topic.
    for (int i = 0; i < paginas.size(); ++i) {
        auto *rolagem = new QScrollArea;
        rolagem->setObjectName(nomes.at(i));
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        auto *conteudo = new QWidget;
        auto *layout = new QVBoxLayout(conteudo);
        // Fresh for each page, so the same group caption on two pages gives two separate boxes.
        QHash<QString, QGroupBox *> grupos;
        for (const TParametroForm &p : TabelaParametrizacoes()) {
            if (p.pagina != paginas.at(i))
                continue;
            QWidget *pai = conteudo;
            QVBoxLayout *destino = layout;
            if (!p.grupo.isEmpty()) {
                QGroupBox *grupo = grupos.value(p.grupo);
                // A group box appears where its first entry stands in the table; later entries of
                // that group join it even if other entries come between.
                if (!grupo) {
                    grupo = new QGroupBox(p.grupo, conteudo);
                    new QVBoxLayout(grupo);
                    grupos.insert(p.grupo, grupo);
                    layout->addWidget(grupo);
                }
                pai = grupo;
                destino = static_cast<QVBoxLayout *>(grupo->layout());
            }
            if (p.chave == QLatin1String("SUGERIR_CREDITO_CFE"))
                destino->addWidget(new QLabel(QStringLiteral("Sugerir Crédito do Cliente:"), pai));
            QWidget *controle = criaControle(p, pai);
            // A check box carries its own caption. The other controls share a row with a label and
            // take the remaining width.
            if (qobject_cast<QCheckBox *>(controle)) {
                destino->addWidget(controle);
            } else {
                auto *linha = new QHBoxLayout;
                auto *rotulo = new QLabel(p.legenda, pai);
                linha->addWidget(rotulo);
                linha->addWidget(controle, 1);
                // The caption and the text after the number are kept because both are enabled or
                // disabled with the manager-password option.
                if (p.chave == QLatin1String("SENHA_GERENTE_NFV_TETO")) {
                    LabelTeto1 = rotulo;
                    LabelTeto1->setObjectName(QStringLiteral("LabelTeto1"));
                    LabelTeto2 = new QLabel(QStringLiteral("%. Deixar 0 para sempre solicitar senha"), pai);
                    LabelTeto2->setObjectName(QStringLiteral("LabelTeto2"));
                    linha->addWidget(LabelTeto2);
                }
                destino->addLayout(linha);
            }
            if (p.chave == QLatin1String("BASE_IPI")) {
                ButtonCadAliqICMS_SIM = new QPushButton(QStringLiteral("Alíquotas ICMS Simples"), pai);
                ButtonCadAliqICMS_SIM->setObjectName(QStringLiteral("ButtonCadAliqICMS_SIM"));
                destino->addWidget(ButtonCadAliqICMS_SIM);
            } else if (p.chave == QLatin1String("SENHA_GERENTE_NFV")) {
                // Uses clicked, which setChecked does not emit, so loading the stored value in
                // FormShow cannot run the handler and clear the limit.
                connect(static_cast<QCheckBox *>(controle), &QCheckBox::clicked, this,
                        [this] { CheckBoxSenhaGerenteNFVendaClick(); });
            } else if (p.chave == QLatin1String("NFE_REFERENCIA_NO_XML")) {
                btnNFeConfiguracao = new QPushButton(QStringLiteral("Configuração NF-e"), pai);
                btnNFeConfiguracao->setObjectName(QStringLiteral("btnNFeConfiguracao"));
                // Index 0 places the button above whatever its group or page already holds.
                destino->insertWidget(0, btnNFeConfiguracao);
            } else if (p.chave == QLatin1String("VENDAS_ESTOQUE_NEGATIVO")) {
                spbInfEstoque = new QPushButton(QStringLiteral("?"), pai);
                spbInfEstoque->setObjectName(QStringLiteral("spbInfEstoque"));
                spbInfEstoque->setFixedWidth(24);
                auto *linha = new QHBoxLayout;
                // The check box was already added to destino above; it is taken out so that it can
                // share a row with the help button. Removing it from a layout keeps its parent, so
                // nothing is destroyed.
                destino->removeWidget(controle);
                linha->addWidget(controle);
                linha->addWidget(spbInfEstoque);
                linha->addStretch();
                destino->addLayout(linha);
            } else if (p.chave == QLatin1String("NFE_USAR_TABELA_PRECO")) {
                connect(static_cast<QCheckBox *>(controle), &QCheckBox::clicked, this,
                        [this] { cbUsarTab_PrecoClick(); });
            }
            if (p.grupo == QStringLiteral("Incluir diferença de alíquota no custo do item")) {
                gbDiferencaAliq = grupos.value(p.grupo);
                gbDiferencaAliq->setObjectName(QStringLiteral("gbDiferencaAliq"));
            }
        }
        // Runs after the table's entries so that the page's own controls can be placed in groups
        // that already exist, and before the stretch that keeps everything at the top.
        montaPaginaPropria(nomes.at(i), conteudo, layout, grupos);
        if (nomes.at(i) == QLatin1String("TabSheetNF")) {
            btnDevolucao = new QPushButton(QStringLiteral("Devolução automática"), conteudo);
            btnDevolucao->setObjectName(QStringLiteral("btnDevolucao"));
            layout->addWidget(btnDevolucao);
        }
        layout->addStretch();
        // The content goes to the scroll area, and addTab gives the scroll area to the tab widget;
        // that is why neither was created with a parent.
        rolagem->setWidget(conteudo);
        PageControlParametros->addTab(rolagem, paginas.at(i));
    }
    // Hidden, not left out: its controls exist, and loading and saving go through the table
    // without looking at visibility, so settings on this page are still written back.
    PageControlParametros->setTabVisible(nomes.indexOf(QStringLiteral("tsEmail")), false);
    // Connected after the pages are in place, because adding the first tab changes the current
    // index and would run the handler on a half-built form.
    connect(PageControlParametros, &QTabWidget::currentChanged, this,
            [this] { PageControlParametrosChange(); });
    connect(ButtonCadAliqICMS_SIM, &QPushButton::clicked, this, [this] { ButtonCadAliqICMS_SIMClick(); });
    connect(btnNFeConfiguracao, &QPushButton::clicked, this, [this] { btnNFeConfiguracaoClick(); });
    connect(btnDevolucao, &QPushButton::clicked, this, [this] { btnDevolucaoClick(); });
    connect(spbInfEstoque, &QPushButton::clicked, this, [this] { spbInfEstoqueClick(); });
}

// Refills the list with the series text as label and idSerMod as data, which is the value the
// setting stores. A database error is shown and the form still opens.
void TFormParametrizacoes::carregaSeries()
{
    dblSerieModelo->clear();
    try {
        for (const auto &s : TConsultasParametrizacao(conexao()).SeriesNFe())
            dblSerieModelo->addItem(QStringLiteral("Série: %1/Modelo: %2").arg(s.serie, s.modelo),
                                    s.idSerMod);
    } catch (const platform::db::DbError &erro) {
        shared::MostraMensagem(QStringLiteral("Não foi possível ler as séries da nota fiscal.\r\r") +
                                   erro.message(),
                               MessageKind::Error);
    }
    // A combo box selects its first item by itself when filled; without this, a setting with no
    // series would look as if the first one had been chosen.
    dblSerieModelo->setCurrentIndex(-1);
}

// Keeps the colour and paints the field with it. A negative value stays negative in m_corListra
// but is painted white. The number is in BGR order, so 0x0000FF paints red.
void TFormParametrizacoes::DefineCorListra(int cor)
{
    m_corListra = cor;
    QPalette paleta = EditCorListra->palette();
    paleta.setColor(QPalette::Base, platform::ui::colorFromTColor(cor < 0 ? kCorPadraoCampo : cor));
    EditCorListra->setPalette(paleta);
    EditCorListra->setText(QStringLiteral("     Alterar"));
}

// Puts a stored text into the entry's control. The casts are unchecked and rely on criaControle
// having made the class that belongs to this codificacao.
void TFormParametrizacoes::carregaValor(const TParametroForm &p, const QString &armazenado)
{
    QWidget *controle = Controle(p.controle);
    switch (p.codificacao) {
    case TCodificacao::SimNao:
    case TCodificacao::UmZero:
    case TCodificacao::UmZeroNaoZero:
        static_cast<QCheckBox *>(controle)->setChecked(LeMarcado(p, armazenado));
        break;
    case TCodificacao::Inteiro:
        static_cast<QSpinBox *>(controle)->setValue(LeInteiro(p, armazenado));
        break;
    case TCodificacao::Decimal:
        static_cast<TKvNumEdit *>(controle)->setNumericValue(LeDecimal(armazenado).toDouble());
        break;
    case TCodificacao::Texto:
        static_cast<QLineEdit *>(controle)->setText(LeTexto(p, armazenado));
        break;
    case TCodificacao::Senha:
        static_cast<QLineEdit *>(controle)->setText(LeSenha(armazenado));
        break;
    case TCodificacao::Indice:
        static_cast<QComboBox *>(controle)->setCurrentIndex(LeInteiro(p, armazenado));
        break;
    case TCodificacao::ComboValor:
        static_cast<QComboBox *>(controle)->setCurrentIndex(LeIndiceComboValor(p, armazenado));
        break;
    case TCodificacao::Cor:
        DefineCorListra(LeCor(armazenado));
        break;
    case TCodificacao::Serie:
        // Text that is not a number is looked up as 0. findData answers -1 when no series has that
        // id, which leaves the list without a selection.
        dblSerieModelo->setCurrentIndex(
            dblSerieModelo->findData(platform::StrToIntDef(armazenado.trimmed(), 0)));
        break;
    }
}

// The reverse of carregaValor: reads the control and gives the text to store, in the format of the
// entry's codificacao.
QString TFormParametrizacoes::valorParaGravar(const TParametroForm &p) const
{
    QWidget *controle = Controle(p.controle);
    switch (p.codificacao) {
    case TCodificacao::SimNao:
    case TCodificacao::UmZero:
    case TCodificacao::UmZeroNaoZero:
        return GravaMarcado(p, static_cast<QCheckBox *>(controle)->isChecked());
    case TCodificacao::Inteiro:
        return QString::number(static_cast<QSpinBox *>(controle)->value());
    case TCodificacao::Decimal:
        return GravaDecimal(Currency::fromDouble(static_cast<TKvNumEdit *>(controle)->NumericValue()));
    case TCodificacao::Texto: {
        const QString texto = static_cast<QLineEdit *>(controle)->text();
        // Trimming is chosen per entry: with aparar set, " abc " is stored as "abc", otherwise the
        // spaces are kept. Passwords are passed on untrimmed.
        return p.aparar ? texto.trimmed() : texto;
    }
    case TCodificacao::Senha:
        return GravaSenha(static_cast<QLineEdit *>(controle)->text());
    case TCodificacao::Indice:
        // No selection is index -1, which is stored as 0, the first item.
        return QString::number(qMax(0, static_cast<QComboBox *>(controle)->currentIndex()));
    case TCodificacao::ComboValor: {
        auto *combo = static_cast<QComboBox *>(controle);
        // Works from the item's text, not its position, unlike Indice above.
        return GravaComboValor(combo->currentIndex() < 0 ? QString() : combo->currentText());
    }
    case TCodificacao::Cor:
        // A colour that was never set is stored as white, so after a save it is no longer unset.
        return GravaCor(m_corListra < 0 ? kCorPadraoCampo : m_corListra);
    case TCodificacao::Serie:
        return dblSerieModelo->currentIndex() < 0 ? QString()
                                                  : QString::number(dblSerieModelo->currentData().toInt());
    }
    return QString();
}

// Fills the whole form from the database, then applies the rules that show, hide or enable
// controls. Those rules come after the values because some depend on what was read.
void TFormParametrizacoes::FormShow()
{
    // Must come before the values are loaded: the stored series is selected by searching this
    // list, and an empty list would match nothing.
    carregaSeries();
    auto &con = conexao();
    // The issuing company's regime decides a few options.
    const shared::TOpcaoSimples simples = TConsultasParametrizacao(con).OpcaoSimplesEmpresa();
    // Being Optante and being NaoOptante are tested separately. An answer that is neither leaves
    // both the simplified-tax rates button and the IPI option disabled.
    m_simples = simples == shared::TOpcaoSimples::Optante;
    const bool senhaGerente =
        shared::LeParametro(con, QStringLiteral("SENHA_GERENTE_NFV")) == QLatin1String("S");

    for (const TParametroForm &p : TabelaParametrizacoes()) {
        // With the manager password off, the stored limit is not read and the control is loaded
        // from an empty text.
        if (p.chave == QLatin1String("SENHA_GERENTE_NFV_TETO") && !senhaGerente) {
            carregaValor(p, QString());
            continue;
        }
        if ((p.chave == QLatin1String("SUBTRAI_ICMS_CUSTO") && m_simples) ||
            (p.chave == QLatin1String("CUSTO_FICHATEC_ITEM_TAMANHO") && !braskNovo)) {
            // Hidden options are also unticked, and OK writes every table entry, so a value stored
            // as ticked is replaced by unticked at the next save.
            Controle<QCheckBox>(p.controle)->setChecked(false);
            Controle(p.controle)->setVisible(false);
            continue;
        }
        carregaValor(p, shared::LeParametro(con, p.chave));
    }
    carregaPaginasProprias();
    ButtonCadAliqICMS_SIM->setEnabled(m_simples);
    Controle(QStringLiteral("cbxNaoContribuinteIPI"))
        ->setEnabled(simples == shared::TOpcaoSimples::NaoOptante);
    gbDiferencaAliq->setVisible(m_simples);
    if (shared::ExisteImpressoraFiscalAtiva())
        Controle(QStringLiteral("chbxImpDAV_TransfDesc"))->setVisible(false);
    shared::RequerFormulario(btnDevolucao, kDevolucaoAutomatica);
    LabelTeto1->setEnabled(senhaGerente);
    LabelTeto2->setEnabled(senhaGerente);

    {
        // Going back to the first page must not run PageControlParametrosChange as if the user had
        // changed pages.
        const QSignalBlocker semTroca(PageControlParametros);
        PageControlParametros->setCurrentIndex(0);
    }
    {
        shared::TFormImagens imagens;
        BitBtnOK->setIcon(imagens.Glifo(QStringLiteral("BitBtnOK")));
        BitBtnCancelar->setIcon(imagens.Glifo(QStringLiteral("BitBtnCancelar")));
        spbInfEstoque->setIcon(imagens.Glifo(QStringLiteral("BitBtnInformacao")));
        // The question mark gives way only to an icon that was really found, so the button is
        // never blank.
        if (!spbInfEstoque->icon().isNull())
            spbInfEstoque->setText(QString());
    }
    // FormKeyDown makes Enter press the focused button, so an Enter right after opening cancels
    // and saves nothing.
    BitBtnCancelar->setFocus();
    // The starting point for BitBtnOKClick, which reports a change of this option by comparing
    // with it; it has to be taken after the stored value is loaded.
    bEstoqueNegativo = Controle<QCheckBox>(QStringLiteral("chbxEstoqueNegativo"))->isChecked();
}

void TFormParametrizacoes::FormActivate()
{
    // The pages are painted in the form's colour (white, from the base look).
    for (QWidget *w : findChildren<QScrollArea *>())
        w->setAutoFillBackground(false);
}

// Answers true when the key was acted on here and false when it is left to the focused control.
// The focus may be null; the casts and the arrow-key test allow for that.
bool TFormParametrizacoes::FormKeyDown(QKeyEvent *event)
{
    QWidget *foco = focusWidget();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto *combo = qobject_cast<QComboBox *>(foco);
        // While the list is open, Enter belongs to it and picks the highlighted item.
        if (combo && combo->view()->isVisible())
            return false;
        // Enter on a button presses it ("Configuração NF-e", "?"); on any other control it goes on
        if (auto *botao = qobject_cast<QPushButton *>(foco); botao && botao->isEnabled()) {
            botao->click();
            return true;
        }
        focusNextChild();
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Compares the exact class, where qobject_cast would also accept subclasses. Up and Down
        // thus change fields only from plain line edits, while combo boxes and spin boxes keep the
        // arrows for their own values.
        if (foco && foco->metaObject() == &QLineEdit::staticMetaObject) {
            if (event->key() == Qt::Key_Up)
                focusPreviousChild();
            else
                focusNextChild();
            return true;
        }
        return false;
    case Qt::Key_F1:
        shared::AbreAjuda(PageControlParametros->currentWidget()->objectName() ==
                                  QLatin1String("TabSheetBackup")
                              ? QStringLiteral("backup.htm")
                              : QStringLiteral("ajustes.htm"));
        return true;
    default:
        return false;
    }
}

bool TFormParametrizacoes::FormCloseQuery()
{
    // The control being left writes its text (the numeric edits format theirs).
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    return true;
}

void TFormParametrizacoes::FormClose()
{
    if (!sAtual.isEmpty())
        QDir::setCurrent(sAtual);
}

// Validates, gathers, saves to the database, writes the local files and then runs the follow-up
// work, in that order. A false answer leaves the form open with the user's entries; a failure in
// the local files comes after the database save has already succeeded.
bool TFormParametrizacoes::BitBtnOKClick()
{
    if (!validaPaginasProprias())
        return false;
    TGravacaoParametrizacoes gravacao;
    gravacao.idFuncionario = idFuncionario;
    // Every entry is sent, changed or not, including those on hidden controls and pages.
    for (const TParametroForm &p : TabelaParametrizacoes())
        gravacao.valores.append({p.chave, valorParaGravar(p), p.descricao});
    valoresPaginasProprias(gravacao);
    const bool estoqueNegativo = Controle<QCheckBox>(QStringLiteral("chbxEstoqueNegativo"))->isChecked();
    // Compared with the value at opening or at the last successful save. Off at opening and ticked
    // now gives altered and on; ticked and then unticked again gives not altered.
    gravacao.estoqueNegativoAlterado = estoqueNegativo != bEstoqueNegativo;
    gravacao.estoqueNegativoLigado = estoqueNegativo;

    auto &con = conexao();
    const QString falha = GravaParametrizacoes(con, gravacao);
    // An empty text means success; otherwise it is the message to show.
    if (!falha.isEmpty()) {
        shared::MostraMensagem(falha, MessageKind::Error);
        return false;
    }
    // The baselines move as soon as the database holds the new values. If the local files then
    // fail, the form stays open, and a second OK must not report the same stock or account changes
    // again.
    bEstoqueNegativo = estoqueNegativo;
    m_contasCarregadas = cdsContas;
    if (!gravaArquivosLocais())
        return false;
    gravaServidorSMS();
    // Depends on the box being ticked, not on its having changed, so it runs at each successful
    // save while a fiscal printer is active. The composition option below works the same way.
    if (Controle<QCheckBox>(QStringLiteral("chbxImportarServicosECF"))->isChecked() &&
        shared::ExisteImpressoraFiscalAtiva())
        CadastraProdutoServico(con, idFuncionario);
    if (Controle<QCheckBox>(QStringLiteral("chbxComposicao"))->isChecked())
        shared::RegistraUsoRecurso(kModuloNFVenda, kRecursoComposicaoAutomaticaNFV, 1);
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    // Tested first because calling an empty std::function throws. It runs after the save, so the
    // opener can read the new settings, and before the form closes.
    if (AposGravar)
        AposGravar(Controle<QCheckBox>(QStringLiteral("CheckBoxFiltrosIniciais"))->isChecked());
    if (chkEnvioEmailTeste->isChecked())
        enviaEmailTeste();
    done(QDialog::Accepted);
    return true;
}

void TFormParametrizacoes::BitBtnCancelarClick()
{
    done(QDialog::Rejected);
}

void TFormParametrizacoes::ButtonCadAliqICMS_SIMClick()
{
    shared::AliquotaICMSSimplesMes(&conexao(), true);
}

void TFormParametrizacoes::btnNFeConfiguracaoClick()
{
    shared::ExecutaProgramaExterno(platform::installedFile(QStringLiteral("fiscor")), false);
}

void TFormParametrizacoes::btnDevolucaoClick()
{
    shared::AbreFormularioRegistrado(kDevolucaoAutomatica, shared::TModoAbertura::Modal, this);
}

// Unticking empties the limit at once, and ticking again does not bring the old number back.
// FormShow sets the same label states on opening.
void TFormParametrizacoes::CheckBoxSenhaGerenteNFVendaClick()
{
    const bool marcado = Controle<QCheckBox>(QStringLiteral("CheckBoxSenhaGerenteNFVenda"))->isChecked();
    if (!marcado)
        Controle<TKvNumEdit>(QStringLiteral("KvNumEditDescontoSenha"))->Clear();
    LabelTeto1->setEnabled(marcado);
    LabelTeto2->setEnabled(marcado);
}

void TFormParametrizacoes::EditCorListraClick()
{
    // The dialog works on a copy, so cancelling leaves both the kept colour and the painted field
    // alone.
    int cor = m_corListra;
    if (EscolheCor && EscolheCor(cor))
        DefineCorListra(cor);
}

void TFormParametrizacoes::spbInfEstoqueClick()
{
    shared::MostraMensagem(
        QStringLiteral(
            "IMPORTANTE:\r\rEssa opção não isenta o lançamento de notas de entrada! \rApenas possibilita a "
            "venda de produtos cuja nota de compra ainda não tenha sido lançada, evitando perder venda "
            "quando o produto já está fisicamente disponível.\rA nota de compra deve ser lançada o mais "
            "breve possível e antes do fechamento do mês, para que o estoque, os documentos fiscais e "
            "demais relatórios gerados fiquem corretos."),
        MessageKind::Information);
}

void TFormParametrizacoes::cbUsarTab_PrecoClick()
{
    auto *caixa = Controle<QCheckBox>(QStringLiteral("cbUsarTab_Preco"));
    // The notice is for a user who has just ticked the box; unticking it, or a click made by code
    // while the focus is elsewhere, shows nothing.
    if (caixa->isChecked() && caixa->hasFocus())
        shared::TPesqTabelaPrecos::Msg_InativaConvenio();
}

void TFormParametrizacoes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_teclas->ativa(true);
    // Values are loaded on the first show only. Hiding and showing the form again keeps edits that
    // were not saved, while FormActivate and the key preview run each time.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
    FormActivate();
}

void TFormParametrizacoes::closeEvent(QCloseEvent *event)
{
    // The check comes first because it takes the focus off the current control, letting it finish
    // its text, and because a refusal must leave the form open with nothing done.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}

void TFormParametrizacoes::hideEvent(QHideEvent *event)
{
    m_teclas->ativa(false);
    QDialog::hideEvent(event);
}

// Handles the colour field and the series list, then offers the event to the pages' own filter,
// and last to QDialog. Returning true keeps the event from the watched widget.
bool TFormParametrizacoes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditCorListra && event->type() == QEvent::MouseButtonPress) {
        EditCorListraClick();
        return true;
    }
    if (watched == dblSerieModelo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // No selection is saved as an empty series setting.
        dblSerieModelo->setCurrentIndex(-1);
        return true;
    }
    if (filtroPaginasProprias(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void AbreParametrizacoes(QWidget *parent, bool braskNovo,
                         std::function<void(bool filtrosIniciais)> aposGravar,
                         std::function<void(int servidorSMS)> aoDefinirServidorSMS)
{
    // The members are set before exec because the first show already reads braskNovo to decide
    // which options appear. The form lives on the stack, so the callbacks are needed only until
    // this function returns.
    TFormParametrizacoes form(parent);
    form.braskNovo = braskNovo;
    form.AposGravar = std::move(aposGravar);
    form.AoDefinirServidorSMS = std::move(aoDefinirServidorSMS);
    form.LeConfiguracaoModem = shared::LeConfiguracaoModem;
    form.exec();
    // Called again here so that the program folder is current however the dialog ended; after
    // closeEvent it merely sets the same folder a second time.
    form.FormClose();
}

} // namespace tavil::backoffice
