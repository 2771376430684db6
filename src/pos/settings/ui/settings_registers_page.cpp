// Page "Caixas" of the settings window.
#include "pos/settings/ui/settings_registers_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/settings/consultas_configuracoes.h"
#include "pos/shift/ui/register_form.h"
#include "shared/routines/errors/exception_handler.h"

namespace tavil::pos {

// Lists the registers and opens the register form to add or change one. AbreListaCaixas fills the
// grid and m_ids in step, so that CaixaAtual can turn the selected row into a register's id. Both
// buttons end in AbreCaixa, which reads the list again once the form closes, and the page has no
// values of its own to store.
TPaginaCaixas::TPaginaCaixas(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::Caixas, parent)
{
    auto *grade = new QGridLayout(this);
    dbgCaixas = CriaGrade("dbgCaixas", {QStringLiteral("Caixa"), QStringLiteral("Responsável"),
                                        QStringLiteral("Status")});
    dbgCaixas->setColumnWidth(1, 360);
    grade->addWidget(dbgCaixas, 0, 0);
    auto *botoes = new QHBoxLayout;
    auto *incluir = Nomeado(new QPushButton(QStringLiteral("Incluir")), "btnIncluirCaixa");
    auto *alterar = Nomeado(new QPushButton(QStringLiteral("Alterar")), "btnAlterarCaixa");
    for (QPushButton *b : {incluir, alterar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    grade->addLayout(botoes, 1, 0);
    connect(incluir, &QPushButton::clicked, this, [this] { AbreCaixa(0); });
    connect(alterar, &QPushButton::clicked, this, [this] {
        // Without a selected row CaixaAtual gives 0, which AbreCaixa would take as a request for a
        // new register.
        if (const int id = CaixaAtual(); id > 0)
            AbreCaixa(id);
    });
}

void TPaginaCaixas::Carrega(const TValoresConfiguracao &)
{
    AbreListaCaixas();
}

void TPaginaCaixas::AbreListaCaixas()
{
    namespace db = platform::db;
    m_ids.clear();
    dbgCaixas->setRowCount(0);
    try {
        for (const TCaixaPdv &c : TConsultasConfiguracoes(m_contexto.conexao).Caixas()) {
            // The size of m_ids is the next free row, so the id must be appended after the row is
            // shown. Numbers are padded to three digits: 7 appears as 007.
            MostraLinhaGrade(
                dbgCaixas, int(m_ids.size()),
                {QStringLiteral("%1").arg(c.id, 3, 10, QLatin1Char('0')), c.operador, c.situacao});
            m_ids << c.id;
        }
    } catch (const std::exception &e) {
        shared::TExcecoes::ManipulaExcecoes(dbgCaixas->objectName(), e);
    }
    if (!m_ids.isEmpty())
        dbgCaixas->setCurrentCell(int(m_ids.size()) - 1, 0);
}

int TPaginaCaixas::CaixaAtual() const
{
    const int linha = dbgCaixas->currentRow();
    return linha >= 0 && linha < m_ids.size() ? m_ids[linha] : 0;
}

void TPaginaCaixas::AbreCaixa(int idPdv)
{
    {
        // The inner block destroys the form before the list is read again.
        TFormCadCaixa form(m_contexto.conexao, idPdv, this);
        exibeDialogo(form);
    }
    AbreListaCaixas();
    dbgCaixas->setFocus();
}

} // namespace tavil::pos
