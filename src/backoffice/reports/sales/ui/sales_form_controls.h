#pragma once

#include <functional>

#include <QPair>

#include <QList>
#include <QString>

#include "backoffice/reports/sales/sales_filters.h"
#include "platform/report/report_definition.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QWidget;

namespace tavil::shared {
class TformRelPadraoFast;
}

// Controls the sales report forms share.
namespace tavil::backoffice {

// Grows the form's filter box to `largura` x `altura` and moves the controls under it.
void AmpliaCaixaFiltros(shared::TformRelPadraoFast &form, int largura, int altura);

// The natures check list with "Marcar/Desmarcar Todos" (ticked; its click ticks or clears every entry).
class ListaNaturezas
{
public:
    explicit ListaNaturezas(QWidget *pai);
    QListWidget *chbOperacoes;
    QCheckBox *chbxMarcarDesmarcar;
    // Fills the list with the natures, every entry ticked.
    void Preenche(const QList<TNaturezaVenda> &naturezas);
    QList<TNaturezaVenda> Marcadas() const;
    const QList<TNaturezaVenda> &Todas() const { return m_naturezas; }
    // The options a dashboard's form keeps per employee (LeOpcaoDashboard): each box of `caixas` (a box and
    // its key; "Marcar/Desmarcar Todos" among them ticks or unticks every nature), then each nature by its
    // text, whose own state wins. `depoisDasCaixas` runs between the two.
    void AplicaOpcoesDashboard(const QString &secao, const QList<QPair<QCheckBox *, QString>> &caixas,
                               const std::function<void()> &depoisDasCaixas = {});
    void GravaOpcoesDashboard(const QString &secao, const QList<QPair<QCheckBox *, QString>> &caixas) const;

private:
    QList<TNaturezaVenda> m_naturezas;
};

// Gives the form a new report on the standard base with the period line, laid out by `monta`.
void NovoRelatorioVendas(shared::TformRelPadraoFast &form, void (*monta)(platform::report::Report &));
// On an empty result: "Não há dados para exibir.\rVerifique os dados e tente novamente." and the silent
// abort.
void AbortaSeVazio(bool vazio);

// The wait popup "Por favor, aguarde..." while a form loads, closed on every way out.
class TAguardeRelatorio
{
public:
    TAguardeRelatorio();
    explicit TAguardeRelatorio(const QString &mensagem);
    ~TAguardeRelatorio();
    TAguardeRelatorio(const TAguardeRelatorio &) = delete;
    TAguardeRelatorio &operator=(const TAguardeRelatorio &) = delete;
};

// A check box named `nome` at (x, y), 250 wide.
QCheckBox *CaixaFiltro(QWidget *pai, const char *nome, const QString &texto, int x, int y);

// A drop-down list named `nome` at (340, y) with its label `rotulo` on its left.
QComboBox *ListaFiltro(QWidget *pai, const char *nome, const QString &rotulo, int y);

// Reads the remembered "Filtrar por data de autorização" box `caixa` from Data_Filtro.INI [FILTRO] `chave`
// now and writes it back there whenever `form` closes.
void LembraCaixaAutorizacao(QWidget *form, QCheckBox *caixa, const QString &chave);

// The managerial box: "Considerar " + "Pré Venda Gerencial", shown only when managerial documents exist.
QCheckBox *CriaCaixaGerencial(QWidget *pai);

} // namespace tavil::backoffice
