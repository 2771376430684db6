/*
 * Changes one field in many product rows at once: the user picks a field and a value, applies it
 * to the selected rows and saves at the end. The rows live in dados, and the grid is a copy that
 * CarregaGrade() fills again after loading, sorting and applying. Grid row r stands for
 * dados.linhas[r], so a sort reorders the rows themselves, and the selection travels in them
 * between LeSelecao() and EscreveSelecao(). The chosen field decides which value control is
 * visible; m_campo and m_consulta remember what was prepared for it.
 */
#include "backoffice/registrations/taxdata/ui/mass_change_form.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/ui/taxdata_widgets.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using taxdata_ui::Botao;
using taxdata_ui::Build;

TFCad_alteracao_em_massa::TFCad_alteracao_em_massa(platform::db::Connection &conexao,
                                                   const QList<int> &identificadores, const QString &filtros,
                                                   QWidget *parent)
    : QDialog(parent), dados(conexao)
{
    setObjectName(QStringLiteral("FCad_alteracao_em_massa"));
    setWindowTitle(QStringLiteral("Alteração de cadastros"));
    auto *l = new QVBoxLayout(this);
    lbFiltros = new QLabel(filtros, this);
    lbFiltros->setObjectName(QStringLiteral("lbFiltros"));
    l->addWidget(lbFiltros);
    auto *topo = new QHBoxLayout;
    cbCampo = new QComboBox(this);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbCampo->setToolTip(QStringLiteral("Tecle enter para informar o conteúdo"));
    // The blank first entry lets the dialog open with no field chosen.
    cbCampo->addItem(QString());
    for (const TCampoMassa &c : CamposAlteracaoEmMassa(shared::ExisteImpressoraFiscalAtiva()))
        cbCampo->addItem(c.titulo);
    lbConteudo = new QLabel(QStringLiteral("Conteúdo a ser aplicado"), this);
    edConteudo = new QLineEdit(this);
    edConteudo->setObjectName(QStringLiteral("edConteudo"));
    cbLista = new QComboBox(this);
    cbLista->setObjectName(QStringLiteral("cbLista"));
    cbConsulta = new QComboBox(this);
    cbConsulta->setObjectName(QStringLiteral("cbConsulta"));
    btnAplicar = Botao(QStringLiteral("Aplicar"), "btnAplicar", this);
    topo->addWidget(new QLabel(QStringLiteral("Campo a ser alterado"), this));
    topo->addWidget(cbCampo, 1);
    topo->addWidget(lbConteudo);
    topo->addWidget(edConteudo, 1);
    topo->addWidget(cbLista, 1);
    topo->addWidget(cbConsulta, 1);
    topo->addWidget(btnAplicar);
    l->addLayout(topo);
    lbInformacao = new QLabel(this);
    lbInformacao->setStyleSheet(QStringLiteral("color: red"));
    l->addWidget(lbInformacao);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::ui::FitColumnsToContents(DBGrid1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles one row and leaves the others selected, so single rows can be
    // taken out of the full selection made at the start.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false); // Tab goes on to the buttons
    l->addWidget(DBGrid1, 1);
    auto *base = new QHBoxLayout;
    lbStatus = new QLabel(this);
    btnSelecionarTodos = Botao(QStringLiteral("Selecionar todos"), "btnSelecionarTodos", this);
    btnGravar = Botao(QStringLiteral("Gravar"), "btnGravar", this);
    base->addWidget(lbStatus, 1);
    base->addWidget(btnSelecionarTodos);
    base->addWidget(btnGravar);
    l->addLayout(base);

    // The order matters: selectAll() can only select rows that the grid already has. Starting with
    // everything selected means that a value goes to all the loaded rows unless the user narrows
    // the choice.
    dados.Carrega(identificadores);
    CarregaGrade();
    DBGrid1->selectAll();
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbConteudo,
                                                       lbInformacao, btnAplicar})
        w->hide();
    // Created once and owned by the edit; PreparaCampoAlterar() attaches or detaches it for each
    // field. It lets "12,5" through and stops the point in "12.5".
    m_apenasNumeros =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edConteudo);
    // While the field list has the focus a new choice only hides the value; leaving the list prepares it
    // (a choice made elsewhere, as with the mouse, prepares it at once).
    connect(cbCampo, &QComboBox::currentIndexChanged, this, [this] {
        if (cbCampo->hasFocus())
            EscondeConteudo();
        else
            PreparaCampoAlterar();
    });
    cbCampo->installEventFilter(this);
    // editingFinished comes with Enter as well as with the loss of focus, so edConteudoExit() may
    // run more than once on the same text.
    connect(edConteudo, &QLineEdit::editingFinished, this, [this] { edConteudoExit(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaPelaColuna(coluna); });
    connect(btnAplicar, &QPushButton::clicked, this, &TFCad_alteracao_em_massa::btnAplicarClick);
    connect(btnSelecionarTodos, &QPushButton::clicked, DBGrid1, &QTableWidget::selectAll);
    connect(btnGravar, &QPushButton::clicked, this, &TFCad_alteracao_em_massa::btnGravarClick);
    resize(1000, 560);
}

QVariantList TFCad_alteracao_em_massa::identificadores() const
{
    // The identifiers come in the rows' present order, which follows the last sort.
    QVariantList r;
    for (const TLinhaMassa &linha : dados.linhas)
        r.append(linha.valor(QStringLiteral("ID_IDENTIFICADOR")).toInt());
    return r;
}

void TFCad_alteracao_em_massa::setIdentificadores(const QVariantList &lista)
{
    // Repeats the constructor's sequence for a new set of products: load, fill the grid, select
    // everything. An entry that is not a number becomes identifier 0.
    QList<int> ids;
    for (const QVariant &v : lista)
        ids.append(v.toInt());
    dados.Carrega(ids);
    CarregaGrade();
    DBGrid1->selectAll();
}

QString TFCad_alteracao_em_massa::filtrosRelatorio() const
{
    return lbFiltros->text();
}

void TFCad_alteracao_em_massa::setFiltrosRelatorio(const QString &filtros)
{
    lbFiltros->setText(filtros);
}

namespace {

// The columns of the list in the grid, with their captions; the identifier is kept hidden.
const std::vector<std::pair<QString, QString>> &ColunasGrade()
{
    // The position in this list is the grid's column number, used by both CarregaGrade() and
    // OrdenaPelaColuna(). The identifier has to stay first, because column 0 is the one that gets
    // hidden.
    static const std::vector<std::pair<QString, QString>> colunas = {
        {"ID_IDENTIFICADOR", "Identif."},
        {"ID_ESTOQUE", "Código"},
        {"DESCRICAO", "Descrição"},
        {"TIPO_ITEM", "Tipo Item"},
        {"MVA", "MVA"},
        {"ID_CTI", "Taxa ICMS/ISS"},
        {"CST", "CST NFe"},
        {"CSOSN", "CSOSN NFe"},
        {"CST_CFE", "CST CFE"},
        {"CSOSN_CFE", "CSOSN CFE"},
        {"CFOP", "CFOP ECF"},
        {"COD_NCM", "NCM"},
        {"POR_COMISSAO", "% Comissão"},
        {"CFOP_NF", "CFOP NF"},
        {"COFINS", "% COFINS"},
        {"PIS", "% PIS"},
        {"IPI", "% IPI"},
        {"VLR_IPI", "Valor do IPI"},
        {"CST_COFINS", "CST COFINS"},
        {"CST_PIS", "CST PIS"},
        {"CST_IPI", "CST IPI"},
        {"CENQ", "CENQ"},
        {"COD_CEST", "CEST"},
        {"ID_CTI_PART", "Taxa ICMS Partilha"},
        {"ID_CTI_FCP", "Taxa Fundo Combate Pobreza"},
        {"STATUS", "Status"},
        {"MARGEM_LB", "% Lucro Bruto"},
        {"ID_GRUPO", "Cod. Grupo"},
        {"GRUPO", "Grupo"},
        {"CONTROLA_LOTE_VENDA", "Lote - Utiliza na venda"},
        {"BAIXA_LOTE_PDV", "Lote - Tipo de baixa ECF/NFCe"},
        {"BAIXA_LOTE_NFV", "Lote - Tipo de baixa Nota Fiscal"},
        {"IND_ESCALA", "Indicador Escala Relevante"},
        {"CNPJ_FABRICANTE", "CNPJ Fabricante Escala Não Relevante"},
        {"ID_CTI_CFE", "Taxa ICMS/ISS - CFe (NFCe/SAT/MFE)"},
        {"ICMS_EFETIVO_EST", "% ICMS Efetivo"},
        {"CONSULTAR_IMENDES", "Cad. Inteligente - Consultar"},
        {"COD_BENEF", "Código do Benefício"},
        {"COD_BENEF_CFE", "Código do Benefício CFE"},
        {"QTD_MINIM", "Quantidade Mínima"},
        {"ALIQINTERNA", "Alíquota interna"},
        {"ID_MOTIVO_DESO", "Motivo desoneração"},
        {"COD_BARRA", "Código de barras"},
        {"MARGEM_LB_ATAC", "% Lucro Atacado"},
        {"UNIDADE_MEDIDA_REF", "Unidade de Medida Referência"},
        {"QUANTIDADE_REF", "Quantidade Referência"},
        {"ID_TRIBUTACAO", "Indicador de Tributação"},
        {"EXTIPI", "Exceção Fiscal IPI"},
        {"UNI_MEDIDA", "Unidade de Medida"},
        {"ID_TIPOITEM", "Tipo de item"},
        {"ID_SUBGRUPO", "Cod. SubGrupo"},
        {"SUBGRUPO", "SubGrupo"},
        {"NAT_RECEITA", "NAT_RECEITA"}};
    return colunas;
}

char TipoColuna(const QString &coluna)
{
    for (const TColunaMassa &c : ColunasAlteracaoEmMassa())
        if (c.nome == coluna)
            return c.tipo;
    // A column missing from the list counts as text: it is shown unchanged and sorted
    // alphabetically.
    return 'T';
}

// A value of the list as the grid shows it: decimals with the decimal comma, the commission as ",0.00".
QString TextoGrade(const QString &coluna, const QString &valor)
{
    if (valor.isEmpty() || TipoColuna(coluna) != 'D')
        return valor;
    platform::Currency c;
    // A commission that does not parse falls through to the plain replacement below, which only
    // swaps the separator: "1234.5" becomes "1234,5", with no thousands separator.
    if (coluna == QLatin1String("POR_COMISSAO") && platform::Currency::tryParse(valor, &c))
        return platform::FormatFloat(QStringLiteral(",0.00"), c);
    return QString(valor).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void TFCad_alteracao_em_massa::CarregaGrade()
{
    const auto &colunas = ColunasGrade();
    DBGrid1->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const auto &[coluna, titulo] : colunas)
        titulos << titulo;
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setColumnHidden(0, true);
    DBGrid1->setRowCount(int(dados.linhas.size()));
    // Each cell gets a new item; the table owns it and deletes the one it replaces. Selection
    // belongs to grid positions and not to these items, so after a reordering it has to be written
    // again from the rows.
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        for (size_t c = 0; c < colunas.size(); ++c)
            DBGrid1->setItem(
                int(r), int(c),
                new QTableWidgetItem(TextoGrade(colunas[c].first, dados.linhas[r].valor(colunas[c].first))));
}

void TFCad_alteracao_em_massa::OrdenaPelaColuna(int indice)
{
    const auto &colunas = ColunasGrade();
    if (indice < 0 || indice >= int(colunas.size()))
        return;
    const QString coluna = colunas[size_t(indice)].first;
    // The old column must be compared before it is overwritten on the next line. The first click
    // on a column sorts upwards, a second one downwards, a third upwards again, and a click on
    // another column starts upwards.
    m_ordemDecrescente = coluna == m_colunaOrdem && !m_ordemDecrescente;
    m_colunaOrdem = coluna;
    // Stores the selection in the rows before they move, while grid positions and row positions
    // still agree.
    LeSelecao();
    // The current row is remembered by its identifier, since its position changes with the sort; 0
    // stands for no current row.
    const int idAtual =
        DBGrid1->currentRow() >= 0 && DBGrid1->currentRow() < int(dados.linhas.size())
            ? dados.linhas[size_t(DBGrid1->currentRow())].valor(QStringLiteral("ID_IDENTIFICADOR")).toInt()
            : 0;
    const char tipo = TipoColuna(coluna);
    // Numeric columns compare as numbers, so 9 comes before 10, where text order would put "10"
    // first. An empty value converts to 0 and sorts among the zeros. The stored values are
    // compared, with their decimal point, not the grid's texts with the comma.
    const auto antes = [tipo](const QString &a, const QString &b) {
        if (tipo == 'D' || tipo == 'I')
            return a.toDouble() < b.toDouble();
        return a.localeAwareCompare(b) < 0;
    };
    // The stable sort keeps the previous order among equal values: sorting by description and then
    // by group leaves each group ordered by description. The downward order swaps the arguments
    // instead of negating the result, so equal rows still compare as equal and keep their order.
    std::stable_sort(dados.linhas.begin(), dados.linhas.end(),
                     [&](const TLinhaMassa &a, const TLinhaMassa &b) {
                         return m_ordemDecrescente ? antes(b.valor(coluna), a.valor(coluna))
                                                   : antes(a.valor(coluna), b.valor(coluna));
                     });
    CarregaGrade();
    EscreveSelecao();
    // NoUpdate moves the current cell without touching the selection just restored. The column is
    // at least 1 because column 0 is hidden.
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        if (dados.linhas[r].valor(QStringLiteral("ID_IDENTIFICADOR")).toInt() == idAtual)
            DBGrid1->setCurrentCell(int(r), std::max(1, DBGrid1->currentColumn()),
                                    QItemSelectionModel::NoUpdate);
}

// Copies the grid's selection into the rows by position, so it must run while both are in the same
// order, before any sort.
void TFCad_alteracao_em_massa::LeSelecao()
{
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        dados.linhas[r].selecionada = DBGrid1->selectionModel()->isRowSelected(int(r), QModelIndex());
}

void TFCad_alteracao_em_massa::EscreveSelecao()
{
    // The old selection is cleared first, since the calls below only add rows to it.
    DBGrid1->clearSelection();
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        if (dados.linhas[r].selecionada)
            DBGrid1->selectionModel()->select(DBGrid1->model()->index(int(r), 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TFCad_alteracao_em_massa::edConteudoExit()
{
    // With no field prepared the name is empty and neither check applies.
    const QString coluna = m_campo ? m_campo->coluna : QString();
    const QString texto = edConteudo->text().trimmed();
    // Stripping the non-digits must leave the text as it was: "2203.00" would shrink to "220300"
    // and is refused, and the focus goes back to the edit. An empty text passes.
    if (coluna == QLatin1String("COD_NCM") && !texto.isEmpty() && shared::ApenasNumeros(texto) != texto) {
        shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Warning);
        edConteudo->setFocus();
        return;
    }
    // The digits are extracted before the mask is applied, so a second run on an already masked
    // text does not mask it twice.
    if (coluna == QLatin1String("CNPJ_FABRICANTE") && !texto.isEmpty())
        edConteudo->setText(shared::MascaraCnpjCpf(shared::ApenasNumeros(texto)));
}

// Hiding the apply button along with the value controls keeps a value prepared for the former
// field from being applied to a newly chosen one.
void TFCad_alteracao_em_massa::EscondeConteudo()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbConteudo,
                                                       lbInformacao, btnAplicar})
        w->hide();
}

bool TFCad_alteracao_em_massa::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == cbCampo && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        // Opening the drop-down list or switching to another window also moves the focus, but the
        // user has not left the field list then. Reacting to those would bring up the value
        // control, which takes the focus, in the middle of a choice.
        if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
            if (evento->type() == QEvent::FocusIn)
                EscondeConteudo();
            else
                PreparaCampoAlterar();
        }
    }
    // The event is passed on, so the combo box still does its own focus handling.
    return QDialog::eventFilter(alvo, evento);
}

void TFCad_alteracao_em_massa::PreparaCampoAlterar()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbInformacao})
        w->hide();
    const TCampoMassa *campo = CampoAlteracaoEmMassa(cbCampo->currentText());
    // Kept for edConteudoExit(), which picks its check by the field's column; null while no known
    // field is chosen.
    m_campo = campo;
    // Only digits and the decimal comma are typed for the quantities and the MVA.
    edConteudo->setValidator(campo && campo->apenasNumeros ? m_apenasNumeros : nullptr);
    lbConteudo->setVisible(campo != nullptr);
    btnAplicar->setVisible(campo != nullptr);
    if (!campo)
        return;
    switch (campo->controle) {
    case TControleMassa::Edicao:
        // Emptied each time, so a value typed for one field is not carried over to the next.
        edConteudo->clear();
        edConteudo->show();
        edConteudo->setFocus();
        break;
    case TControleMassa::Lista:
        cbLista->clear();
        cbLista->addItems(campo->entradas);
        cbLista->setCurrentIndex(0);
        cbLista->show();
        cbLista->setFocus();
        break;
    case TControleMassa::Consulta:
    case TControleMassa::Indicador:
        // The choices are kept in the order shown, because btnAplicarClick() finds the chosen one
        // by its index. The blank entry added first shifts the combo box by one against
        // m_consulta.
        m_consulta = dados.ListaConsulta(campo->titulo);
        cbConsulta->clear();
        cbConsulta->addItem(QString());
        for (const TEscolhaMassa &e : m_consulta)
            cbConsulta->addItem(e.texto);
        cbConsulta->show();
        cbConsulta->setFocus();
        break;
    }
    // The label was hidden at the top, so a field without a note does not show the previous
    // field's.
    if (!campo->nota.isEmpty()) {
        lbInformacao->setText(campo->nota);
        lbInformacao->show();
    }
}

void TFCad_alteracao_em_massa::btnAplicarClick()
{
    // The selection has to be in the rows before Aplica() is called, as the call itself receives
    // no list of rows.
    LeSelecao();
    // The grid reports -1 when it has no current row; the first row is taken then.
    dados.atual = std::max(0, DBGrid1->currentRow());
    const TCampoMassa *campo = CampoAlteracaoEmMassa(cbCampo->currentText());
    std::optional<TEscolhaMassa> escolha;
    // Undoes the shift of the blank entry: index 3 of the combo box is m_consulta[2]. The blank
    // entry gives -1 and an empty combo box -2, and both leave escolha without a value.
    const int i = cbConsulta->currentIndex() - 1;
    if (campo &&
        (campo->controle == TControleMassa::Consulta || campo->controle == TControleMassa::Indicador) &&
        i >= 0 && i < int(m_consulta.size()))
        escolha = m_consulta[size_t(i)];
    // For a lookup field the text still comes from the hidden edit; the actual choice travels in
    // escolha.
    const QString texto =
        campo && campo->controle == TControleMassa::Lista ? cbLista->currentText() : edConteudo->text();
    const bool aplicado = dados.Aplica(cbCampo->currentText(), texto, escolha);
    // Status, grid and selection are refreshed for a refused value too, before the result is
    // looked at.
    lbStatus->setText(dados.statusLinha);
    CarregaGrade();
    EscreveSelecao();
    if (aplicado)
        return;
    // the refused value's control takes the focus (an out-of-range quantity is emptied first)
    if (dados.focoRecusa == TAlteracaoEmMassa::Foco::LimpaConteudo)
        edConteudo->clear();
    // LimpaConteudo also ends in the second branch, so the edit just emptied gets the focus.
    // Nenhum leaves the focus where it is.
    if (dados.focoRecusa == TAlteracaoEmMassa::Foco::Consulta)
        cbConsulta->setFocus();
    else if (dados.focoRecusa != TAlteracaoEmMassa::Foco::Nenhum)
        edConteudo->setFocus();
}

void TFCad_alteracao_em_massa::btnGravarClick()
{
    // The employee confirmation is handed over without being called here, so Gravar() decides if
    // and when it runs. The dialog closes only on success; otherwise it stays open with its rows.
    if (dados.Gravar(shared::CodigoFuncionarioConfirmado, Build()))
        accept();
}

} // namespace tavil::backoffice
