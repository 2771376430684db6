// The product form's "Locais" tab: the identifier's locations with the location dialog, the removal and the
// default location, each stored at once by the location layer.
#include "backoffice/registrations/products/ui/product_locations_tab.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "platform/core/format.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// Only an explicit yes returns true, so callers can simply stop on false.
bool Pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                 platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
}

void Informa(const QString &texto)
{
    shared::MostraMensagem(texto, MessageKind::Information);
}

} // namespace

QString TextoQuantidadeLocal(Currency v, int casas)
{
    // Limits the configured decimals to the range 0 to 4: a setting of 6 gives 4 and a negative
    // one gives 0.
    const int c = std::clamp(casas, 0, 4);
    // The mask is built from the number of places: 0 gives ",0" and 3 gives ",0.000". The value is
    // rounded to the same number of places before it is formatted.
    return platform::FormatFloat(
        c == 0 ? QStringLiteral(",0") : QStringLiteral(",0.") + QString(c, QLatin1Char('0')), v.rounded(c));
}

TAbaLocaisProduto::TAbaLocaisProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                     const TParametrosProduto &parametros, Ligacoes ligacoes, QWidget *parent)
    : TAbaProduto(conexao, cadastro, ligacoes, parent), m_parametros(parametros),
      m_ligacoes(std::move(ligacoes))
{
    auto *pagina = this;
    auto *v = new QVBoxLayout(pagina);
    dbcbUtilizaPorLocais =
        new QCheckBox(QStringLiteral("Utiliza estoque por Locais na Entrada/Saída"), pagina);
    dbcbUtilizaPorLocais->setObjectName(QStringLiteral("dbcbUtilizaPorLocais"));
    v->addWidget(dbcbUtilizaPorLocais);
    gridLocais = new QTableWidget(0, 4, pagina);
    gridLocais->setObjectName(QStringLiteral("gridLocais"));
    gridLocais->setHorizontalHeaderLabels({QStringLiteral("Local"), QStringLiteral("Quantidade"),
                                           QStringLiteral("Quantidade Reservada"), QStringLiteral("Padrão")});
    gridLocais->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLocais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLocais->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(gridLocais);
    auto *h = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, pagina);
        b->setObjectName(QLatin1String(nome));
        h->addWidget(b);
    };
    botao(btnLocalIncluir, "btnLocalIncluir", QStringLiteral("Incluir"));
    botao(btnLocalTransferir, "btnLocalTransferir", QStringLiteral("Transferir"));
    botao(btnLocalExcluir, "btnLocalExcluir", QStringLiteral("Excluir"));
    botao(btnLocalPadrao, "btnLocalPadrao", QStringLiteral("Definir como Local Padrão"));
    btnLocalPadrao->setToolTip(
        QStringLiteral("Define o registro selecionado como local padrão para baixa do estoque."));
    h->addStretch();
    h->addWidget(new QLabel(QStringLiteral("Quantidade Locais:"), pagina));
    lblQtdLocais = new QLabel(pagina);
    lblQtdLocais->setObjectName(QStringLiteral("lblQtdLocais"));
    h->addWidget(lblQtdLocais);
    v->addLayout(h);
    // `clicked` comes from the user and not from setChecked, so the handler can untick and tick
    // the box itself without being called again.
    connect(dbcbUtilizaPorLocais, &QCheckBox::clicked, this, [this] { dbcbUtilizaPorLocaisClick(); });
    connect(btnLocalIncluir, &QPushButton::clicked, this, [this] { btnLocalIncluirClick(); });
    connect(btnLocalTransferir, &QPushButton::clicked, this, [this] { btnLocalTransferirClick(); });
    connect(btnLocalExcluir, &QPushButton::clicked, this, [this] { btnLocalExcluirClick(); });
    connect(btnLocalPadrao, &QPushButton::clicked, this, [this] { btnLocalPadraoClick(); });
}

// Reads the locations from the database again and rebuilds the list, the table, the total and the
// state of the controls. It is the one place that fills m_locais, and pointers obtained earlier
// from localAtual are invalid afterwards.
void TAbaLocaisProduto::CarregaLocais()
{
    m_locais.clear();
    Currency total;
    // Without an item, or with one that has no identifier yet, the query is skipped and the table
    // is left empty.
    if (!m_cadastro.itens.empty() && m_cadastro.atual().idIdentificador > 0) {
        shared::TProdutoLocais locais(&m_conexao);
        // The identifier is the filter of the query and has to be set before it runs.
        locais.produtoLocal.idIdentificador = m_cadastro.atual().idIdentificador;
        locais.consultarProdutoLocais();
        for (const auto &l : locais.produtoLocais) {
            // The inner braces fill the part that locais() hands out, the quantity and the default
            // mark; the rest is what the table and the dialogs need. The order follows the members
            // of the struct.
            m_locais.push_back({{l->qtdLocal, l->localPadrao == QLatin1String("S")},
                                l->descLocal,
                                l->idEstProdutoLocal,
                                l->idLocal,
                                l->qtdReservada});
            // The total adds up the quantities at the locations; reserved quantities aren't part
            // of it.
            total += l->qtdLocal;
        }
    }
    const int casas = m_parametros.casasDecimaisQtde;
    gridLocais->setRowCount(int(m_locais.size()));
    for (int r = 0; r < int(m_locais.size()); ++r) {
        const auto &l = m_locais[size_t(r)];
        // Table row r shows m_locais[r]. localAtual relies on this match, so the table must not be
        // sorted on its own.
        gridLocais->setItem(r, 0, new QTableWidgetItem(l.descricao));
        gridLocais->setItem(r, 1, new QTableWidgetItem(TextoQuantidadeLocal(l.local.qtdLocal, casas)));
        gridLocais->setItem(r, 2, new QTableWidgetItem(TextoQuantidadeLocal(l.qtdReservada, casas)));
        gridLocais->setItem(r, 3,
                            new QTableWidgetItem(l.local.padrao ? QStringLiteral("S") : QStringLiteral("N")));
    }
    lblQtdLocais->setText(TextoQuantidadeLocal(total, casas));
    {
        // The box is only being brought in line with the record here, so its signals are held back
        // for this block.
        const QSignalBlocker b(dbcbUtilizaPorLocais);
        dbcbUtilizaPorLocais->setChecked(!m_cadastro.itens.empty() &&
                                         m_cadastro.atual().controlaLocais == QLatin1String("S"));
    }
    dbcbUtilizaPorLocais->setEnabled(!somenteConsulta() && !m_cadastro.itens.empty());
    // Comes last because it reads the state of the box and selects a row, and both have to be up
    // to date by then.
    HabilitaLocais();
}

void TAbaLocaisProduto::HabilitaLocais()
{
    // The location controls need all of these together: a ticked box, a form open for editing, an
    // item, and an identifier that is already stored.
    const bool ativo = dbcbUtilizaPorLocais->isChecked() && !somenteConsulta() && !m_cadastro.itens.empty() &&
                       m_cadastro.atual().idIdentificador > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{gridLocais, btnLocalIncluir, btnLocalTransferir,
                                                       btnLocalExcluir, btnLocalPadrao})
        w->setEnabled(ativo);
    // Selecting the first row gives the buttons a current location straight after a reload.
    if (gridLocais->rowCount() > 0)
        gridLocais->setCurrentCell(0, 0);
}

void TAbaLocaisProduto::dbcbUtilizaPorLocaisClick()
{
    if (m_cadastro.itens.empty())
        return;
    // Kept in a variable because the box itself may be unticked and ticked again below.
    const bool marcado = dbcbUtilizaPorLocais->isChecked();
    if (marcado && m_cadastro.novo()) {
        // The box is unticked while the question and the save run, and ticked again only after the
        // save has succeeded. Any way out in between leaves it off.
        dbcbUtilizaPorLocais->setChecked(false);
        // The order of the conditions matters: saving is attempted only after a yes and only if
        // the form supplied the callback. A no, a missing callback or a failed save all end the
        // same way, with the record's flag unchanged.
        if (!Pergunta(QStringLiteral(
                "Para utilizar os Locais é necessário primeiro salvar os dados do novo produto. "
                "Deseja efetuar o cadastro destas informações?")) ||
            !m_ligacoes.gravaProdutoNovo || !m_ligacoes.gravaProdutoNovo()) {
            HabilitaLocais();
            return;
        }
        dbcbUtilizaPorLocais->setChecked(true);
    }
    // The reference is taken after the save, so it refers to the item as the save left it.
    auto &item = m_cadastro.atual();
    const QString valor = marcado ? QStringLiteral("S") : QStringLiteral("N");
    // Compared before the new value is assigned, since afterwards there would be no difference to
    // see. Only a loaded row becomes altered; an included one stays included.
    if (item.controlaLocais != valor && item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    item.controlaLocais = valor;
    HabilitaLocais();
    if (marcado && m_ligacoes.mostraAba)
        m_ligacoes.mostraAba();
}

// Fills the fields that removing a location and making it the default have in common: employee,
// identifier, record and location. The caller adds whatever else its operation needs and must have
// a current item.
void TAbaLocaisProduto::preparaLocal(shared::TProdutoLocais &locais, const LocalMostrado &l) const
{
    locais.idFuncionario = shared::CodigoFuncionarioLogado;
    locais.produtoLocal.idIdentificador = m_cadastro.atual().idIdentificador;
    locais.produtoLocal.idEstProdutoLocal = l.idEstProdutoLocal;
    locais.produtoLocal.idLocal = l.idLocal;
    locais.produtoLocal.descLocal = l.descricao;
}

const TAbaLocaisProduto::LocalMostrado *TAbaLocaisProduto::localAtual() const
{
    const int r = gridLocais->currentRow();
    // currentRow is -1 when nothing is selected, which gives a null pointer. A valid pointer
    // refers into m_locais and lasts only until the next CarregaLocais.
    return r >= 0 && r < int(m_locais.size()) ? &m_locais[size_t(r)] : nullptr;
}

void TAbaLocaisProduto::btnLocalIncluirClick()
{
    // A location is tied to the stored identifier, so nothing can be added before one exists.
    if (m_cadastro.itens.empty() || m_cadastro.atual().idIdentificador <= 0)
        return;
    bool possuiPadrao = false;
    for (const auto &l : m_locais)
        possuiPadrao = possuiPadrao || l.local.padrao;
    TformCadEstLocais dialogo(m_conexao, TformCadEstLocais::tcIncluir, this);
    dialogo.idIdentificador = m_cadastro.atual().idIdentificador;
    dialogo.idFuncionario = shared::CodigoFuncionarioLogado;
    dialogo.edtProduto->setText(m_ligacoes.descricaoProduto ? m_ligacoes.descricaoProduto() : QString());
    dialogo.edtIdentificador->setText(QString::number(dialogo.idIdentificador));
    // Without a default among the shown locations, the box comes ticked and can be changed. With
    // one, it is unticked and locked, so a second default can't be chosen from here.
    dialogo.cbLocalPadrao->setChecked(!possuiPadrao);
    dialogo.cbLocalPadrao->setEnabled(!possuiPadrao);
    // Called after the identifier is set and before the dialog opens, so its list is ready when it
    // appears.
    dialogo.carregaLocais();
    dialogo.exec();
    // Reloads whatever the dialog returned, so the table follows the database.
    CarregaLocais();
}

void TAbaLocaisProduto::btnLocalExcluirClick()
{
    const LocalMostrado *l = localAtual();
    if (!l) {
        Informa(QStringLiteral("Nenhum registro selecionado!"));
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja excluir o registro selecionado?")))
        return;
    shared::TProdutoLocais locais(&m_conexao);
    preparaLocal(locais, *l);
    // The removal is described as a change of quantity: a location holding 12 goes from 12 to 0.
    locais.produtoLocal.qtdAnterior = l->local.qtdLocal;
    locais.produtoLocal.qtdNova = Currency(0);
    locais.produtoLocal.idLocalVinculado = 0;
    // Reloads only on success; after a failure the list and the selection stay as they were.
    if (locais.excluirProduto())
        CarregaLocais();
}

void TAbaLocaisProduto::btnLocalPadraoClick()
{
    const LocalMostrado *l = localAtual();
    // Stricter than the removal: a row without a location code can be deleted, but it can't become
    // the default.
    if (!l || l->idLocal <= 0) {
        Informa(QStringLiteral("Nenhum registro selecionado!"));
        return;
    }
    // Stops before the question when there is nothing to change.
    if (l->local.padrao) {
        Informa(QStringLiteral("O registro selecionado já é o Local Padrão!"));
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja definir o registro selecionado como Local Padrão?")))
        return;
    shared::TProdutoLocais locais(&m_conexao);
    preparaLocal(locais, *l);
    if (locais.definirLocalPadrao())
        CarregaLocais();
}

void TAbaLocaisProduto::btnLocalTransferirClick()
{
    const LocalMostrado *l = localAtual();
    if (!l || l->idLocal <= 0) {
        Informa(QStringLiteral("Nenhum registro selecionado!"));
        return;
    }
    TformCadEstLocais dialogo(m_conexao, TformCadEstLocais::tcAlterar, this);
    dialogo.idIdentificador = m_cadastro.atual().idIdentificador;
    dialogo.idFuncionario = shared::CodigoFuncionarioLogado;
    // The dialog receives the source location and its quantities as last loaded in the table, not
    // read again at this point.
    dialogo.idLocalAtual = l->idLocal;
    dialogo.qtdAtual = l->local.qtdLocal;
    dialogo.qtdReservada = l->qtdReservada;
    dialogo.edtProduto->setText(m_ligacoes.descricaoProduto ? m_ligacoes.descricaoProduto() : QString());
    dialogo.edtIdentificador->setText(QString::number(dialogo.idIdentificador));
    dialogo.lblLocalAtual->setText(l->descricao);
    dialogo.carregaLocais();
    dialogo.exec();
    // Runs after cancelling too. The pointer `l` is no longer valid from here on.
    CarregaLocais();
}

// Returns a copy of what CarregaLocais last read, without querying the database. It is empty until
// the first load.
std::vector<TLocalDoItem> TAbaLocaisProduto::locais() const
{
    std::vector<TLocalDoItem> r;
    for (const auto &l : m_locais)
        r.push_back(l.local);
    return r;
}

} // namespace tavil::backoffice
