#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "shared/payments/tef/tef_clisitef.h"
#include "shared/payments/tef/tef_componente.h"

class QWidget;

// The point of sale's wrapper of the TEF component: it creates the component for one gestor kind, gives it
// this system's settings, connects the component's and the CliSiTef gestor's events to its handlers and the
// prompt dialogs, and initialises the chosen gestor. It runs no payment itself.
namespace tavil::shared::tef {

// The fiscal printer of the wrapper: none is configured, so its state reads "O" (other), subtotal and total
// to pay 0, and every printing command fails.
class TFscECF
{
public:
    QChar Estado() const { return QLatin1Char('O'); }
    double Subtotal() const { return 0; }
    double TotalAPagar() const { return 0; }
    // Raises EFscTEFDECF "Nenhuma impressora fiscal configurada".
    void Comando(const QString &nome);
};

class TFscTEF
{
public:
    // `itemIndex`: the gestor kind (an ordinal of TFscTEFDTipo).
    explicit TFscTEF(int itemIndex, QWidget *janela = nullptr);
    ~TFscTEF();
    TFscTEF(const TFscTEF &) = delete;
    TFscTEF &operator=(const TFscTEF &) = delete;

    std::unique_ptr<TFscTEFD> FscTEF;
    std::unique_ptr<TFscECF> FscECF;
    QString sCodLoja, sTerminal, sIP;
    // The station's TEF settings file (tavilTEF.ini in the program folder); its section TEFFSC names the
    // client library's folder (`PathDLL`, default the program folder) and file (`ArquivoDLL`).
    QString ArquivoConfiguracao;

    void Inicializa();
    TFscTEFDTipo Tipo() const { return m_tipo; }

    // The prompt handlers (the CliDTEF, VeSPague and Banese ones are ready for their gestores).
    void CliSiTefExibeMenu(const QString &titulo, const QStringList &opcoes, int &itemSelecionado,
                           bool &voltarMenu);
    void CliSiTefObtemCampo(const QString &titulo, int tamanhoMinimo, int tamanhoMaximo, int tipoCampo,
                            TFscTEFDCliSiTefOperacaoCampo operacao, QString &resposta, bool &digitado,
                            bool &voltarMenu);
    void VeSPagueExibeMenu(const QString &titulo, const QStringList &opcoes, const QStringList &memo,
                           int &itemSelecionado);
    void CliDTEFExibeMenu(const QString &titulo, const QStringList &opcoes, int &itemSelecionado,
                          bool &voltarMenu);
    void CliDTEFObtemInformacao(int &itemSelecionado) const;
    void BaneseObtemInformacao(int &itemSelecionado);

    static QString ArquivoConfiguracaoPadrao();

private:
    void ConectaEventos();
    QWidget *m_janela;
    TFscTEFDTipo m_tipo;
};

} // namespace tavil::shared::tef
