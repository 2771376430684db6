#pragma once

#include <QDialog>

#include "backoffice/registrations/staff/permissoes_usuario.h"
#include "backoffice/registrations/staff/senhas_usuario.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Cadastro de Permissões de Usuários": per employee who may log in, the rights in each module (written at
// each click, each with its audit row) and the login password (changed after the current one or, when none
// is stored, after the supervisor's; removed after the supervisor's). `Tag` pre-selects an employee.
class TFormCadastroDeUsuarios : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCadastroDeUsuarios(platform::db::Connection &conexao, QWidget *parent = nullptr);

    int Tag = 0;

    QComboBox *dblFUNCIONARIO;
    QLabel *LabelFuncionario;
    QLabel *LabelModulo;
    QListWidget *CheckListBoxModulos;
    QListWidget *CheckListBoxPermissoesN1;
    QPushButton *BitBtnSenhaAlterar;
    QPushButton *BitBtnSenhaRemover;
    QPushButton *BitBtnAlterarPermissoes;
    QPushButton *btnLimparTodos;
    QPushButton *btnPermissaoTotal;
    QPushButton *BitBtnFechar;

    void FormShow();
    void dblFUNCIONARIOChange();
    // Fills the permission list of the selected module from the database.
    void CarregaPermissoesModulo();
    // A click that left permission item `item` ticked or not.
    void CheckListBoxPermissoesN1ClickCheck(int item, bool marcado);
    void CheckListBoxModulosClickCheck(int linha, bool marcado);
    void BitBtnAlterarPermissoesClick();
    void BitBtnSenhaAlterarClick();
    void BitBtnSenhaRemoverClick();
    void btnPermissaoTotalClick();
    void btnLimparTodosClick();

    int FuncionarioSelecionado() const;
    QString NomeSelecionado() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void done(int resultado) override;

private:
    void carregaUsuarios(int manter);
    void mostraMarcas(const MarcasPermissao &marcas);
    void marcaModulo(int linha, bool marcado);
    // Writes the module's rights; on a failure reports it and shows what the database holds.
    void gravaModulo(int linha);

    platform::db::Connection &m_conexao;
    QList<UsuarioCadastro> m_usuarios;
    QList<ModuloUsuario> m_modulos;
    MarcasPermissao m_marcas;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

} // namespace tavil::backoffice
