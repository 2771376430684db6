// The detail pages under the grid: they follow the current row of the module's list.
#include "backoffice/browse/ui/detalhes_browse.h"

#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "backoffice/browse/browse_opening.h"
#include "backoffice/browse/consultas_browse.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/legendas_colunas.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

using platform::dataset::ClientDataSet;

// Ties the data source to the list for the whole life of the object. Reabre only changes what the
// list holds, so a grid connected once to `ds` follows every later query.
DetalheBrowse::DetalheBrowse(const QString &nome) : ds(new platform::dataset::DataSource)
{
    cds.objectName = nome;
    cds.setPacketRecords(0); // a detail list is read at once
    ds->setObjectName(nome);
    ds->setAutoEdit(false);
    ds->setDataSet(&cds);
}

DetalheBrowse::~DetalheBrowse()
{
    // The source lets go of the list before the list closes. The query goes before the
    // transaction, because it was built on a pointer to it; `ds` is owned here and deleted last.
    ds->setDataSet(nullptr);
    cds.close();
    m_consulta.reset();
    m_transacao.reset();
    delete ds;
}

// Closes the list and ends its query and transaction, in that order. The provider is kept for the
// next Reabre. Calling it with nothing open is harmless to the pointers, as resetting an empty one
// does nothing.
void DetalheBrowse::Fecha()
{
    cds.close();
    m_consulta.reset();
    m_transacao.reset();
}

// Replaces the content of the list with the rows of `sql`. Any standard exception is turned into
// false, and the list is then closed, not left with the former rows; callers may therefore ignore
// the result when a blank grid is enough.
bool DetalheBrowse::Reabre(platform::db::Connection &conexao, const QString &sql,
                           const shared::ParametrosFiltro &valores)
{
    Fecha();
    try {
        if (!m_dsp)
            m_dsp = std::make_unique<platform::dataset::Provider>(conexao);
        cds.setProvider(m_dsp.get());
        // The read-only transaction stays open together with its query until Fecha or the next
        // Reabre.
        m_transacao = std::make_unique<platform::db::Transaction>(
            conexao, platform::db::TransactionOptions::readOnlyCommitted());
        m_consulta = std::make_unique<platform::db::Query>(conexao, sql, m_transacao.get());
        // The parameters have to be bound before the query opens.
        shared::VinculaParametrosFiltro(*m_consulta, valores);
        m_consulta->open();
        m_dsp->fetchFrom(cds, *m_consulta);
        // the detail lists' columns take their captions from the browses' dictionary too
        for (int i = 0; i < cds.fieldCount(); ++i) {
            const QString legenda = shared::LegendaColuna(QString(), cds.field(i).fieldName());
            // A field without a dictionary entry keeps the label it already has.
            if (!legenda.isEmpty())
                cds.field(i).setDisplayLabel(legenda);
        }
        return true;
    } catch (const std::exception &) {
        // The failure may have come after the transaction or the query was created, so both are
        // released here.
        Fecha();
        return false;
    }
}

namespace {

// Builds one tab page with its widgets side by side. Each gets the same stretch, and a hidden one
// takes no room, so a page holding a memo and a grid can show either of them at full width. The
// page becomes the owner of the widgets.
QWidget *paginaCom(QTabWidget *abas, const char *nome, const QString &titulo,
                   std::initializer_list<QWidget *> itens)
{
    auto *p = new QWidget;
    p->setObjectName(QString::fromLatin1(nome));
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : itens) {
        w->setParent(p);
        l->addWidget(w, 1);
    }
    abas->addTab(p, titulo);
    return p;
}

} // namespace

// Builds every page for every module; MontaDetalhesModulo later decides which are seen. The panel,
// the list and the field formats are kept by the caller and used in later calls, so they have to
// stay alive as long as this object is in use.
TDetalhesBrowse::TDetalhesBrowse(QWidget *painel, const QString &modulo, const ContextoBrowse &contexto,
                                 ClientDataSet &dados, TCamposModuloBrowse &campos)
    : Secundario1(QStringLiteral("dsBrowseSecundario1")), Secundario2(QStringLiteral("dsBrowseSecundario2")),
      NFe(QStringLiteral("dsNFE")), Similares(QStringLiteral("dsProdutosSimilares")), m_painel(painel),
      m_modulo(modulo), m_ctx(contexto), m_dados(dados), m_campos(campos)
{
    auto *detalhes = new QVBoxLayout(m_painel);
    detalhes->setContentsMargins(0, 0, 0, 0);
    PageControlBrowseSecundario = new QTabWidget(m_painel);
    PageControlBrowseSecundario->setObjectName(QStringLiteral("PageControlBrowseSecundario"));
    const auto grade = [](const char *nome, DetalheBrowse &d) {
        auto *g = new platform::ui::DBGrid;
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(d.ds);
        return g;
    };
    const auto texto = [](const char *nome) {
        auto *t = new QTextEdit;
        t->setObjectName(QString::fromLatin1(nome));
        t->setReadOnly(true);
        return t;
    };
    DBGrid1 = grade("DBGrid1", Secundario1);
    DBGrid2 = grade("DBGrid2", Secundario2);
    DBGrid3 = grade("DBGrid3", NFe);
    DBGrid4 = grade("DBGrid4", Similares);
    DBRichEditOBSERVACAO = texto("DBRichEditOBSERVACAO");
    DBRichEdit1 = texto("DBRichEdit1");
    // The order of these calls fixes the page numbers: 0 to 3 for TabSheet1 to TabSheet4 and 4 for
    // the totals. The other methods address pages by number, so a page inserted in between would
    // shift them all.
    TabSheet1 = paginaCom(PageControlBrowseSecundario, "TabSheet1", QStringLiteral("Grid1"),
                          {DBRichEditOBSERVACAO, DBGrid1});
    TabSheet2 = paginaCom(PageControlBrowseSecundario, "TabSheet2", QStringLiteral("Grid2"), {DBGrid2});
    TabSheet3 = paginaCom(PageControlBrowseSecundario, "TabSheet3", QStringLiteral("Grid3"), {DBGrid3});
    TabSheet4 =
        paginaCom(PageControlBrowseSecundario, "TabSheet4", QStringLiteral("Grid4"), {DBRichEdit1, DBGrid4});
    MemoDetalhestotal = texto("MemoDetalhestotal");
    TabSheetTotalizaValores = paginaCom(PageControlBrowseSecundario, "TabSheetTotalizaValores",
                                        QStringLiteral("Totaliza marcadas"), {MemoDetalhestotal});
    // Page 2 is turned on for sales notes, page 3 for products with remarks or similar products.
    PageControlBrowseSecundario->setTabVisible(2, false);
    PageControlBrowseSecundario->setTabVisible(3, false);
    PageControlBrowseSecundario->setTabVisible(4, false);
    detalhes->addWidget(PageControlBrowseSecundario);
    QObject::connect(PageControlBrowseSecundario, &QTabWidget::currentChanged, m_painel, [this](int aba) {
        // While `abrindo` says that the browse is opening, a page change is ignored. If no
        // function is set, the browse counts as not opening.
        if (aba == 2 && !(abrindo && abrindo()))
            AtualizaDetalhes(); // the NF-e rows are read when their page is shown
    });
    // Moving through the items of a note reads the serials of the new item. The handler is set for
    // all modules, and AtualizaSeriaisItem itself turns away those that are not notes.
    Secundario1.cds.afterScroll = [this](ClientDataSet &) { AtualizaSeriaisItem(); };
}

// Both handlers capture this object. They are cut first because the detail lists are closed after
// this body, when the members are destroyed, and because the tab widget belongs to the panel and
// can outlive the object.
TDetalhesBrowse::~TDetalhesBrowse()
{
    Secundario1.cds.afterScroll = nullptr;
    QObject::disconnect(PageControlBrowseSecundario, nullptr, m_painel, nullptr);
    // the detail grids go before the lists they show
    for (platform::ui::DBGrid *g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4})
        delete g;
}

// isHidden() tells whether the panel itself was hidden, so it still counts as visible while its
// window has not been shown yet; isVisible() would be false then.
bool TDetalhesBrowse::visivel() const
{
    return !m_painel->isHidden();
}

void TDetalhesBrowse::redesenha()
{
    if (redesenhaGrade)
        redesenhaGrade();
}

// Sets titles and visible pages for the module. It belongs before AtualizaDetalhes, which relies
// on the similar-products flag and the visibility of page 2 set here. A module not named here
// keeps the pages as they were built.
void TDetalhesBrowse::MontaDetalhesModulo()
{
    QTabWidget *abas = PageControlBrowseSecundario;
    const auto pagina = [abas](int i, const QString &titulo, bool visivel) {
        abas->setTabText(i, titulo);
        abas->setTabVisible(i, visivel);
    };
    // Starts with the grid on page 0; the modules that have remarks there swap it for the memo.
    DBRichEditOBSERVACAO->hide();
    DBGrid1->show();
    if (m_modulo == QLatin1String("CLIENTES")) {
        pagina(0, QStringLiteral("Observações"), true);
        pagina(1, QStringLiteral("Contatos Agendados"), true);
        DBRichEditOBSERVACAO->show();
        DBGrid1->hide();
    } else if (m_modulo == QLatin1String("FORNECEDORES") || m_modulo == QLatin1String("CTASRECEBER")) {
        pagina(0,
               m_modulo == QLatin1String("CTASRECEBER") ? QStringLiteral("Observação")
                                                        : QStringLiteral("Observações"),
               true);
        pagina(1, QStringLiteral("Grid2"), false);
        DBRichEditOBSERVACAO->show();
        DBGrid1->hide();
    } else if (m_modulo == QLatin1String("ESTOQUE")) {
        // Both pages start hidden, and AtualizaDetalhes shows them according to the current
        // product.
        pagina(0, QStringLiteral("Seriais"), false);
        pagina(1, QStringLiteral("Grade"), false);
        // Asked once for the module, so that moving from product to product does not repeat the
        // question.
        m_similaresExistem = TConsultasBrowse(*m_ctx.conexao).ExistemSimilares();
    } else if (m_modulo == QLatin1String("NFVENDA") || m_modulo == QLatin1String("NFCOMPRA")) {
        pagina(0, QStringLiteral("Itens"), true);
        pagina(1, QStringLiteral("Seriais"), false);
        if (m_modulo == QLatin1String("NFVENDA"))
            pagina(2, QStringLiteral("NFe"), true);
    } else if (m_modulo == QLatin1String("FUNCIONARIOS")) {
        pagina(0, QStringLiteral("Observações"), true);
        // With a current date of 5 March 2024 the title reads "Descontos 03/2024".
        pagina(1, QStringLiteral("Descontos ") + m_ctx.hoje().toString(QStringLiteral("MM/yyyy")), true);
        DBRichEditOBSERVACAO->show();
        DBGrid1->hide();
    }
}

// Reads the details of the list's current row, by module. Most reads are skipped while the panel
// is hidden, so the method has to be called again when the panel is shown.
void TDetalhesBrowse::AtualizaDetalhes()
{
    if (!m_dados.active())
        return;
    const bool vazio = m_dados.isEmpty();
    // A missing field or an empty list gives a null value, which becomes 0 as a key and an empty
    // string as text. The same code thus also blanks the pages when there is no row.
    const auto valor = [&](const char *campo) {
        const platform::dataset::Field *f = m_dados.findField(QLatin1String(campo));
        return f && !vazio ? f->value() : QVariant();
    };
    const auto chave = [&](const char *campo) { return valor(campo).toInt(); };
    platform::db::Connection &con = *m_ctx.conexao;
    const auto reabre = [&con](DetalheBrowse &d, const ComandoDetalhe &c) {
        return d.Reabre(con, c.SQL, c.Parametros);
    };
    const bool visivel = this->visivel();
    QTabWidget *abas = PageControlBrowseSecundario;

    if (m_modulo == QLatin1String("CLIENTES")) {
        if (visivel) {
            DBRichEditOBSERVACAO->setPlainText(valor("OBSERVACAO").toString());
            reabre(Secundario2, ContatosPendentesCliente(chave("ID_CLIENTE")));
        }
    } else if (m_modulo == QLatin1String("FORNECEDORES")) {
        if (visivel)
            DBRichEditOBSERVACAO->setPlainText(valor("OBSERVACAO").toString());
    } else if (m_modulo == QLatin1String("CTASRECEBER")) {
        if (visivel) {
            // The remark of a receivable is read by its own query, while customers and suppliers
            // take theirs from the list's OBSERVACAO field.
            DBRichEditOBSERVACAO->setPlainText(
                TConsultasBrowse(con).ObservacaoContaReceber(chave("ID_CTAREC")));
        }
    } else if (m_modulo == QLatin1String("ESTOQUE")) {
        // All pages are hidden first, so that none is left over from the product shown before.
        abas->setTabVisible(0, false);
        abas->setTabVisible(1, false);
        abas->setTabVisible(3, false);
        if (visivel) {
            const int produto = chave("ID_ESTOQUE");
            const bool marcaTipo = m_dados.findField(QStringLiteral("GRADE_SERIE")) != nullptr;
            const QString tipo = valor("GRADE_SERIE").toString().trimmed();
            // without the product's kind in the list, the pages that have rows are shown
            if ((!marcaTipo || tipo == QLatin1String("S")) && reabre(Secundario1, SeriaisProduto(produto)) &&
                (marcaTipo || !Secundario1.cds.isEmpty())) {
                abas->setTabVisible(0, true);
                abas->setCurrentIndex(0);
            }
            if ((!marcaTipo || tipo == QLatin1String("G")) && reabre(Secundario2, GradeProduto(produto)) &&
                (marcaTipo || !Secundario2.cds.isEmpty())) {
                abas->setTabVisible(1, true);
                abas->setCurrentIndex(1);
                m_campos.AplicaFormatos(ConjuntoBrowse::Grade, Secundario2.cds);
            }
            DBGrid4->hide();
            DBRichEdit1->hide();
            // Closed before the test below, which may skip the read; otherwise the former
            // product's similar items would stay on screen.
            Similares.Fecha();
            const QString identificador = valor("ID_IDENTIFICADOR").toString().trimmed();
            if (m_similaresExistem && !identificador.isEmpty() &&
                reabre(Similares, SimilaresProduto(identificador.toInt()))) {
                if (platform::dataset::Field *f = Similares.cds.findField(QStringLiteral("QTD_ATUAL")))
                    f->setDisplayFormat(shared::sFormatoQtde);
            }
            const QString obs = valor("OBSERVACAO").toString();
            DBRichEdit1->setPlainText(obs);
            const bool comObs = !obs.isEmpty();
            // The list is closed when the read was skipped or failed, so active() is tested before
            // its rows.
            const bool comSimilares = Similares.cds.active() && !Similares.cds.isEmpty();
            DBRichEdit1->setVisible(comObs);
            DBGrid4->setVisible(comSimilares);
            if (comObs && comSimilares) {
                // With both present, the memo keeps 410 pixels and the grid takes the rest.
                DBRichEdit1->setFixedWidth(410);
                abas->setTabText(3, QStringLiteral("Observações/Produtos Similares"));
            } else {
                // setFixedWidth set both the minimum and the maximum, so both have to be released
                // for the memo to fill the page again.
                DBRichEdit1->setMinimumWidth(0);
                DBRichEdit1->setMaximumWidth(QWIDGETSIZE_MAX);
                abas->setTabText(3, comObs ? QStringLiteral("Observações")
                                           : QStringLiteral("Produtos Similares"));
            }
            // Page 3 appears if either part has content: a product with remarks but no similar
            // ones shows it under the title "Observações".
            abas->setTabVisible(3, comObs || comSimilares);
        }
    } else if (m_modulo == QLatin1String("NFVENDA") || m_modulo == QLatin1String("NFCOMPRA")) {
        const bool venda = m_modulo == QLatin1String("NFVENDA");
        const int nota = chave(venda ? "ID_NFVENDA" : "ID_NFCOMPRA");
        // the purchases read their items whatever the panel
        if (visivel || !venda) {
            if (reabre(Secundario1, ItensNota(venda, nota)))
                m_campos.AplicaFormatos(ConjuntoBrowse::Itens, Secundario1.cds);
            // Called directly and not left to the scroll handler, so that the serials are also
            // settled when the items could not be read or there are none.
            AtualizaSeriaisItem();
        }
        if (venda && visivel && abas->isTabVisible(2))
            reabre(NFe, NFeDaVenda(nota));
    } else if (m_modulo == QLatin1String("FUNCIONARIOS")) {
        if (visivel) {
            const int funcionario = chave("ID_FUNCIONARIO");
            if (reabre(Secundario2, DescontosDoMes(funcionario, m_ctx.hoje())))
                m_campos.AplicaFormatos(ConjuntoBrowse::Descontos, Secundario2.cds);
            // The text stays empty when the query has no row or fails with a database error, so
            // the remark of the employee shown before is never left in the memo.
            QString obs;
            try {
                const ComandoDetalhe c = ObservacaoFuncionario(funcionario);
                platform::db::Query q(con, c.SQL);
                shared::VinculaParametrosFiltro(q, c.Parametros);
                q.open();
                obs = q.eof() ? QString() : q.field(0).asString();
            } catch (const platform::db::DbError &) {
            }
            DBRichEditOBSERVACAO->setPlainText(obs);
        }
    }
    redesenha();
}

// Second level of detail for notes: reads the serials of the current item into Secundario2 and
// shows page 1 only if there are some. Other modules must leave at once, as they use Secundario2
// and page 1 for other data, such as a product's grid, which would be closed or hidden here.
void TDetalhesBrowse::AtualizaSeriaisItem()
{
    const bool venda = m_modulo == QLatin1String("NFVENDA");
    if (!venda && m_modulo != QLatin1String("NFCOMPRA"))
        return;
    ClientDataSet &itens = Secundario1.cds;
    bool comSeriais = false;
    if (itens.active() && !itens.isEmpty()) {
        const platform::dataset::Field *nota =
            itens.findField(venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA"));
        const platform::dataset::Field *item =
            itens.findField(venda ? QStringLiteral("ID_NFVITEM") : QStringLiteral("ID_NFCITEM"));
        // An item is identified by note and item together, for a sale ID_NFVENDA and ID_NFVITEM.
        // If either field is missing, nothing is read and the page is hidden.
        if (nota && item) {
            const ComandoDetalhe c = SeriaisItemNota(venda, int(nota->asInteger()), int(item->asInteger()));
            comSeriais =
                Secundario2.Reabre(*m_ctx.conexao, c.SQL, c.Parametros) && !Secundario2.cds.isEmpty();
        }
    } else {
        // Without a current item the serials of the previous one must not remain.
        Secundario2.Fecha();
    }
    PageControlBrowseSecundario->setTabVisible(1, comSeriais);
    redesenha();
}

} // namespace tavil::backoffice
