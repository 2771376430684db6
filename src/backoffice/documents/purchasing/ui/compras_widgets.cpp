/*
 * Builds and reads the small controls the purchasing windows have in common, and supplies their
 * clock, report preview and wait popup. Combo boxes carry ids as item data, and grids carry in the
 * first cell's user data an index into the form's own list, so a displayed position is not
 * mistaken for a key. The function objects returned here capture what they are given by reference
 * or pointer, so that object must outlive them.
 */
#include "backoffice/documents/purchasing/ui/compras_widgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "platform/report/ui/report_preview.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice::purchasing {

QString TituloMensagens()
{
    const QString titulo = QGuiApplication::applicationDisplayName();
    return titulo.isEmpty() ? QStringLiteral("TavilStore") : titulo;
}

// The parent widget owns the field. With tamanho 0 no limit is set and Qt's default maximum length
// stays.
QLineEdit *CriaCampo(QWidget *pai, const char *nome, bool valor, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (valor)
        e->setAlignment(Qt::AlignRight);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

void PreencheCombo(QComboBox *combo, const std::vector<TOpcao> &opcoes)
{
    combo->clear();
    for (const TOpcao &o : opcoes)
        combo->addItem(o.descricao, o.id);
    // Qt makes the first item current when it is added to an empty combo box, so the choice has to
    // be cleared after the loop.
    combo->setCurrentIndex(-1);
}

// findData gives -1 for an unknown id, and index -1 clears the choice, so an earlier selection
// does not linger.
void EscolheNoCombo(QComboBox *combo, int id)
{
    combo->setCurrentIndex(combo->findData(id));
}

// 0 means nothing chosen, so 0 can't serve as the id of a real option.
int IdDoCombo(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QTableWidget *CriaGrade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false); // Tab goes on to the next control; the arrows move between rows
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    platform::ui::FitColumnsToContents(g);
    return g;
}

// setItem hands the new item to the grid and deletes the one it replaces, along with its user
// data. Set the cell's text first and its list index afterwards.
void DefineCelula(QTableWidget *grade, int linha, int coluna, const QString &texto, bool direita)
{
    auto *item = new QTableWidgetItem(texto);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, coluna, item);
}

// A first cell without user data would read as index 0, the first entry of the list, so whoever
// fills a grid must store the index in every row.
int IndiceDaLinha(const QTableWidget *grade)
{
    const int linha = grade->currentRow();
    if (linha < 0 || !grade->item(linha, 0))
        return -1;
    return grade->item(linha, 0)->data(Qt::UserRole).toInt();
}

// With 3 rows and linhaAtual -1 the current row becomes 2; with no rows the grid is left alone.
void DefineLinhaAtual(QTableWidget *grade, int linhaAtual, int linhas)
{
    if (linhaAtual < 0 && linhas > 0)
        linhaAtual = linhas - 1;
    if (linhaAtual >= 0)
        grade->setCurrentCell(linhaAtual, 0);
}

// The date and the time are read from the server on each call, so nothing is cached between uses.
std::function<QDateTime()> RelogioServidor(platform::db::Connection &conexao)
{
    return [&conexao] {
        return QDateTime(shared::LeDataHoraServidor(&conexao, QLatin1Char('D')).date(),
                         shared::LeDataHoraServidor(&conexao, QLatin1Char('H')).time());
    };
}

std::function<void(platform::report::Report &)> PreVisualizacao(QWidget *dono)
{
    return [dono](platform::report::Report &r) {
        platform::report::showReportPreview(r, shared::TformRelPadraoFast::ExportacoesPrevisualizacao(),
                                            dono);
    };
}

// The popup is closed by the destructor, so it also goes away on an early return or an exception.
// Keep the object in a block that ends before another window is shown.
TAguardeRelatorio::TAguardeRelatorio()
{
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Por favor, aguarde..."), false, false);
}

TAguardeRelatorio::~TAguardeRelatorio()
{
    shared::FechaAguarde();
}

// True means the caller may go on. On a negative value the focus is set after the message box
// closes, so the user lands in the field to correct it.
bool ConfereNegativo(QLineEdit *campo)
{
    if (!ValorNegativo(campo->text()))
        return true;
    shared::CaixaMensagem(MensagemValorNegativo(), TituloMensagens(),
                          platform::MbOk | platform::MbIconInformation);
    campo->setFocus();
    return false;
}

} // namespace tavil::backoffice::purchasing
