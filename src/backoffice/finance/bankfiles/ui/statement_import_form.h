#pragma once

#include <functional>
#include <set>
#include <vector>

#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/ui/reconciliation_form.h"
#include "backoffice/finance/bankfiles/ofc_reader.h"
#include "backoffice/finance/bankfiles/statement_matching.h"

class QAction;
class QCheckBox;
class QMenu;

namespace tavil::backoffice {

// "Conciliação Bancária" with the bank's OFX statement: the reconciliation window plus the import panel.
// "Importar" reads the statement and matches its entries with the uncleared movements (the matches take
// the entry's day as clearing date); "Cadastrar" turns marked entries with no movement into movements. The
// imported entries are postponed with the movements, per employee, company and account.
class TFormConciliacao_Importar : public TFormConciliacao
{
    Q_OBJECT
public:
    explicit TFormConciliacao_Importar(QWidget *parent = nullptr,
                                       platform::db::Connection *conexao = nullptr);

    QPushButton *btnImportar;
    QPushButton *btnCadastrar;
    QWidget *panelImportacao;
    QLabel *lblContaArquivo;
    QLabel *lblBancoArquivo;
    QTableWidget *grdImportados;
    QCheckBox *chkMarcarTodos;
    QLabel *lblMarque;
    QMenu *PopupImportados;
    QAction *Ocultarregistrosencontrados1;
    QAction *Ocultarregistroatual1;
    QAction *Mostrartodososregistros1;
    QAction *Atribuirdatacompensado1;

    // The OFX file chosen for "Importar" (empty: cancelled); a dialog by default.
    std::function<QString()> escolheArquivo;

    enum ColunaImportado { ColX = 0, ColDescricao, ColValorImp, ColData, ColTipo, ColContaDestino };

    void FormShow() override;
    void btngravarClick() override;
    bool FormCloseQuery() override;
    void ApagaArquivosAdiados() override;
    void Adiar() override;

    void Importar();
    void Cadastrar();
    void MarcaTodos(bool marcar);
    void OcultaEncontrados();
    void OcultaAtual();
    void MostraTodos();
    void AtribuiDataCompensado();

    std::vector<TLancamentoImportado> &Lancamentos() { return m_lancamentos; }
    // The indexes of the entries shown, in grid order.
    const std::vector<int> &Visiveis() const { return m_visiveis; }
    QString ArquivoExtrato() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void configuraImportacao();
    void concilia(); // every entry matched, then both grids shown again
    void mostraImportados();
    void mostraImportado(int linha);
    void alternaMarca(int linha);
    bool visivel(const TLancamentoImportado &l) const;
    void recarregaMovimentos();

    TYMOFCReader m_reader;
    std::vector<TLancamentoImportado> m_lancamentos;
    std::vector<int> m_visiveis;
    std::vector<TContaOferecida> m_plano;
    bool m_ocultaEncontrados = false;
    std::set<int> m_ocultos; // NumReg hidden by hand
    bool m_adiou = false;
    bool m_mostrando = false;
};

} // namespace tavil::backoffice
