#pragma once

#include <functional>

#include <QFrame>
#include <QString>
#include <vector>

#include "shared/routines/ui/padrao_cfe.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

struct TGanchosPrincipal;

// One choice of the chooser: a focusable panel with its picture and caption.
class TPainelImportacao : public QFrame
{
    Q_OBJECT
public:
    // `icone` a theme name, `reserva` the QStyle picture used when the theme has none.
    TPainelImportacao(const QString &nome, const QString &legenda, const QString &icone, int reserva,
                      QWidget *parent);

Q_SIGNALS:
    void entrou(TPainelImportacao *painel);
    void escolhido(TPainelImportacao *painel);

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
};

// "Importar Documento": the kind of document to bring into the sale. The panels in a row (DAV, pre-sale,
// kit, service, optical — the last shown only for the optical branch), the selection frame on the panel
// under selection; a click or Enter returns the panel's name upper-cased in sPnImportacao, Esc and the
// close label an empty choice.
class TFormImportaDados : public shared::TFormPadraoCFe
{
    Q_OBJECT
public:
    explicit TFormImportaDados(bool ramoOtica, QWidget *parent = nullptr);

    QString sPnImportacao;

    TPainelImportacao *pnDAV = nullptr;
    TPainelImportacao *pnPreVenda = nullptr;
    TPainelImportacao *pnKit = nullptr;
    TPainelImportacao *pnService = nullptr;
    TPainelImportacao *pnOtica = nullptr;
    QFrame *shSelecao = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;

private:
    void seleciona(TPainelImportacao *painel);
    void escolhe(TPainelImportacao *painel);
    std::vector<TPainelImportacao *> m_paineis;
};

// The choices' names.
inline const QString kImportaDav = QStringLiteral("PNDAV");
inline const QString kImportaPreVenda = QStringLiteral("PNPREVENDA");
inline const QString kImportaKit = QStringLiteral("PNKIT");
inline const QString kImportaService = QStringLiteral("PNSERVICE");
inline const QString kImportaOtica = QStringLiteral("PNOTICA");

// The kinds' import windows the sale screen has; a kind without one answers "Ainda não disponível nesta
// versão".
struct TImportacoesVenda
{
    std::function<void()> dav;      // "Pedidos / Orçamentos"
    std::function<void()> os;       // "Ordens de Serviço"
    std::function<void()> kit;      // "KIT"
    std::function<void()> preVenda; // "Pré-Vendas"
    std::function<void()> otica;    // "Receitas" (optical stores)
    // With table control (NFCE_BRASK_CONTROLE_MESA "S" at start-up) Insert shows the restaurant window
    // instead of the chooser: true when it did.
    std::function<bool()> restaurante;
};

// Insert on the sale screen (the register open): the chooser modally, then the chosen kind's window.
void InstalaImportacaoDocumentos(TGanchosPrincipal &ganchos, platform::db::Connection &conexao,
                                 TImportacoesVenda importacoes = {});

} // namespace tavil::pos
