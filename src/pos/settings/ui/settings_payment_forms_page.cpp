// Page "Formas de Pagamento" of the settings window.
#include "pos/settings/ui/settings_payment_forms_page.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/settings/ui/payment_form_dialog.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos {

TPaginaFormasPagamento::TPaginaFormasPagamento(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::FormasPagamento, parent)
{
    auto *grade = new QGridLayout(this);
    dbgFormasPagamento = CriaGrade("dbgFormasPagamento", {QStringLiteral("Descrição"), QStringLiteral("Status"),
                                                          QStringLiteral("Tecla"), QStringLiteral("Cashback")});
    dbgFormasPagamento->setColumnWidth(0, 320);
    grade->addWidget(dbgFormasPagamento, 0, 0);
    auto *botoes = new QVBoxLayout;
    const struct
    {
        const char *nome, *texto, *dica;
        TDirecaoMovimento direcao;
    } moves[] = {{"btnTopo", "⤒", "Mover para o início", TDirecaoMovimento::Topo},
                 {"btnAcima", "↑", "Mover para cima", TDirecaoMovimento::Acima},
                 {"btnAbaixo", "↓", "Mover para baixo", TDirecaoMovimento::Abaixo},
                 {"btnFim", "⤓", "Mover para o fim", TDirecaoMovimento::Fim}};
    for (const auto &m : moves) {
        auto *b = Nomeado(new QPushButton(QString::fromUtf8(m.texto)), m.nome);
        b->setToolTip(QString::fromUtf8(m.dica));
        // Inside a dialog a push button is auto-default, and Enter could then trigger a move; this
        // keeps the key away from it.
        b->setAutoDefault(false);
        b->setFixedWidth(48);
        // The lambda outlives the local table, so it takes the direction by value instead of a
        // reference into `moves`.
        const TDirecaoMovimento d = m.direcao;
        connect(b, &QPushButton::clicked, this, [this, d] { MoveFormaPagamento(d); });
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    grade->addLayout(botoes, 0, 1);
    auto *alterar = Nomeado(new QPushButton(QStringLiteral("Alterar")), "btnAlterarFormaPagamento");
    alterar->setAutoDefault(false);
    connect(alterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(dbgFormasPagamento, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    grade->addWidget(alterar, 1, 0, Qt::AlignLeft);
}

// The values are ignored because this page's data comes straight from the database; Grava is empty
// for the same reason, each move being written when it is made.
void TPaginaFormasPagamento::Carrega(const TValoresConfiguracao &)
{
    AbreListaFormasPagamento();
}

void TPaginaFormasPagamento::AbreListaFormasPagamento(int idFmaNfce)
{
    // The SaaS editions and the technician's diagnostic widen the list.
    const bool amplo = m_contexto.campos.ehSaaS ||
                       shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("MODO_DIAGNOSTICO"))
                               .trimmed()
                               .toUpper() == QLatin1String("S");
    try {
        m_lista = ListaFormasPagamento(m_contexto.conexao, amplo);
    } catch (const std::exception &e) {
        // A failed read leaves list and grid both empty, so no row on screen points at an entry
        // that is gone.
        m_lista.clear();
        shared::TExcecoes::ManipulaExcecoes(dbgFormasPagamento->objectName(), e);
    }
    // MostraLinhaGrade never removes rows, so the old ones go first. From here grid row i is
    // m_lista[i], which idAtual and MoveFormaPagamento depend on.
    dbgFormasPagamento->setRowCount(0);
    int atual = 0;
    for (int i = 0; i < m_lista.size(); ++i) {
        const TLinhaFormaPagamento &l = m_lista[i];
        MostraLinhaGrade(dbgFormasPagamento, i, {l.descricao, l.status(), l.tecla, l.cashback()});
        if (l.idFmaNfce == idFmaNfce)
            atual = i;
    }
    if (!m_lista.isEmpty())
        dbgFormasPagamento->setCurrentCell(atual, 0);
}

int TPaginaFormasPagamento::idAtual() const
{
    // Without a current row Qt answers -1, and the result is 0, which btnAlterarClick takes as
    // nothing to edit.
    const int linha = dbgFormasPagamento->currentRow();
    return linha >= 0 && linha < m_lista.size() ? m_lista[linha].idFmaNfce : 0;
}

void TPaginaFormasPagamento::MoveFormaPagamento(TDirecaoMovimento direcao)
{
    int linha = dbgFormasPagamento->currentRow();
    if (linha < 0 || linha >= m_lista.size())
        return;
    // The id is kept before the move because the row number no longer identifies the form
    // afterwards; the reload finds it again by id.
    const int id = m_lista[linha].idFmaNfce;
    // The `pos::` is needed: inside the class the plain name finds the member function, which
    // hides the free one.
    const QList<TLinhaFormaPagamento> nova = pos::MoveFormaPagamento(m_lista, linha, direcao);
    try {
        GravaSequenciaFormasPag(m_contexto.conexao, nova);
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(dbgFormasPagamento->objectName(), e);
    }
    // Reloading after a failure too brings the grid back to what the database holds, not to the
    // order that was attempted.
    AbreListaFormasPagamento(id);
    dbgFormasPagamento->setFocus();
}

void TPaginaFormasPagamento::btnAlterarClick()
{
    const int id = idAtual();
    if (id <= 0)
        return;
    {
        // The inner block destroys the dialog before the list is read again. Its result is not
        // looked at, so the list is reloaded even after a cancel.
        TFormCadFormasPagamento dialogo(m_contexto.conexao, id, this);
        exibeDialogo(dialogo);
    }
    AbreListaFormasPagamento(id);
    dbgFormasPagamento->setFocus();
}

} // namespace tavil::pos
