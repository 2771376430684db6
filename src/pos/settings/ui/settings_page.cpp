/*
 * Gives the settings pages their common base: a widget holding references into the window's data,
 * the immediate save, and helpers that build and fill grids and spin edits. A page that must store
 * before it acts calls GravaAgora, which collects the controls into a copy, writes the page's rows
 * and only then updates the values shared with the window. A failed write therefore leaves those
 * values as they were.
 */
#include "pos/settings/ui/settings_page.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTableWidget>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::pos {

TPaginaConfiguracao::TPaginaConfiguracao(const TContextoPagina &contexto, const char *nome, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_nome(QString::fromLatin1(nome))
{
    exibeDialogo = [](QDialog &d) { return d.exec(); };
}

QTableWidget *CriaGrade(const char *nome, const QStringList &titulos)
{
    auto *g = Nomeado(new QTableWidget, nome);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Ctrl+Delete would delete the current row of a data grid: the settings' grids ignore it
    shared::InstalaIgnoraCtrlDelete(g);
    return g;
}

void MostraLinhaGrade(QTableWidget *grade, int linha, const QStringList &textos)
{
    // Rows are only added, so a shorter list needs the grid emptied first. Writing linha 3 into a
    // grid of two rows makes four.
    if (grade->rowCount() <= linha)
        grade->setRowCount(linha + 1);
    for (int c = 0; c < textos.size() && c < grade->columnCount(); ++c)
        grade->setItem(linha, c, new QTableWidgetItem(textos[c]));
}

bool TPaginaConfiguracao::GravaAgora(const QStringList &ids)
{
    TValoresConfiguracao v = m_contexto.valores;
    Grava(v);
    const auto daPagina = [this, &ids](const TChaveConfiguracao &c) {
        return Grava(c) && (ids.isEmpty() || ids.contains(c.id()));
    };
    try {
        GravaValoresConfiguracao(m_contexto.conexao, m_contexto.arquivos, v, daPagina);
    } catch (const EGravacaoConfiguracao &e) {
        shared::MostraMensagem(e.mensagem(), platform::MessageKind::Error);
        return false;
    }
    // The filter used for the write also picks the rows copied back, so the shared values never
    // take on a row that `ids` left out.
    for (const TChaveConfiguracao &c : ChavesConfiguracao())
        if (daPagina(c))
            m_contexto.valores.define(c.id(), v.valor(c.id()));
    return true;
}

QSpinBox *CaixaNumero(const char *nome, int minimo, int maximo)
{
    auto *s = Nomeado(new QSpinBox, nome);
    s->setRange(minimo, maximo);
    s->setMaximumWidth(90);
    return s;
}

} // namespace tavil::pos
