#include "backoffice/registrations/taxdata/ui/mass_change_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/ui/taxdata_widgets.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/system/program_values.h"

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

    dados.Carrega(identificadores);
    CarregaGrade();
    DBGrid1->selectAll();
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbConteudo,
                                                       lbInformacao, btnAplicar})
        w->hide();
    connect(cbCampo, &QComboBox::currentIndexChanged, this, [this] { PreparaCampoAlterar(); });
    connect(btnAplicar, &QPushButton::clicked, this, &TFCad_alteracao_em_massa::btnAplicarClick);
    connect(btnSelecionarTodos, &QPushButton::clicked, DBGrid1, &QTableWidget::selectAll);
    connect(btnGravar, &QPushButton::clicked, this, &TFCad_alteracao_em_massa::btnGravarClick);
    resize(1000, 560);
}

QVariantList TFCad_alteracao_em_massa::identificadores() const
{
    QVariantList r;
    for (const TLinhaMassa &linha : dados.linhas)
        r.append(linha.valor(QStringLiteral("ID_IDENTIFICADOR")).toInt());
    return r;
}

void TFCad_alteracao_em_massa::setIdentificadores(const QVariantList &lista)
{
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

void TFCad_alteracao_em_massa::CarregaGrade()
{
    static const QStringList colunas = {
        "ID_ESTOQUE", "DESCRICAO", "TIPO_ITEM", "ID_CTI",   "ID_CTI_CFE", "CST",  "CSOSN",      "CST_CFE",
        "CFOP",       "CFOP_NF",   "COD_NCM",   "COD_CEST", "CST_PIS",    "PIS",  "CST_COFINS", "COFINS",
        "IPI",        "VLR_IPI",   "CST_IPI",   "MVA",      "STATUS",     "GRUPO"};
    static const QStringList titulos = {
        "Código",   "Descrição", "Tipo Item",    "Taxa ICMS/ISS", "Taxa ICMS/ISS - CFe (NFCe/SAT/MFE)",
        "CST NFe",  "CSOSN NFe", "CST CFE",      "CFOP ECF",      "CFOP NF",
        "NCM",      "CEST",      "CST PIS",      "% PIS",         "CST COFINS",
        "% COFINS", "% IPI",     "Valor do IPI", "CST IPI",       "MVA",
        "Status",   "Grupo"};
    DBGrid1->setColumnCount(int(colunas.size()));
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setRowCount(int(dados.linhas.size()));
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        for (int c = 0; c < colunas.size(); ++c)
            DBGrid1->setItem(int(r), c, new QTableWidgetItem(dados.linhas[r].valor(colunas[c])));
}

void TFCad_alteracao_em_massa::PreparaCampoAlterar()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbInformacao})
        w->hide();
    const TCampoMassa *campo = CampoAlteracaoEmMassa(cbCampo->currentText());
    lbConteudo->setVisible(campo != nullptr);
    btnAplicar->setVisible(campo != nullptr);
    if (!campo)
        return;
    switch (campo->controle) {
    case TControleMassa::Edicao:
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
        m_consulta = dados.ListaConsulta(campo->titulo);
        cbConsulta->clear();
        cbConsulta->addItem(QString());
        for (const TEscolhaMassa &e : m_consulta)
            cbConsulta->addItem(e.texto);
        cbConsulta->show();
        cbConsulta->setFocus();
        break;
    }
    if (!campo->nota.isEmpty()) {
        lbInformacao->setText(campo->nota);
        lbInformacao->show();
    }
}

void TFCad_alteracao_em_massa::btnAplicarClick()
{
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        dados.linhas[r].selecionada = DBGrid1->selectionModel()->isRowSelected(int(r), QModelIndex());
    dados.atual = std::max(0, DBGrid1->currentRow());
    const TCampoMassa *campo = CampoAlteracaoEmMassa(cbCampo->currentText());
    std::optional<TEscolhaMassa> escolha;
    const int i = cbConsulta->currentIndex() - 1;
    if (campo &&
        (campo->controle == TControleMassa::Consulta || campo->controle == TControleMassa::Indicador) &&
        i >= 0 && i < int(m_consulta.size()))
        escolha = m_consulta[size_t(i)];
    const QString texto =
        campo && campo->controle == TControleMassa::Lista ? cbLista->currentText() : edConteudo->text();
    dados.Aplica(cbCampo->currentText(), texto, escolha);
    lbStatus->setText(dados.statusLinha);
    CarregaGrade();
}

void TFCad_alteracao_em_massa::btnGravarClick()
{
    if (dados.Gravar(shared::CodigoFuncionarioConfirmado, Build()))
        accept();
}

} // namespace tavil::backoffice
