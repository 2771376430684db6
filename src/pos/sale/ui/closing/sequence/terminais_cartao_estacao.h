#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "pos/sale/closing/sequence/sale_closing_cards.h"

class QDialog;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::fechamento {
class TFormFechamentoPagamento;
}

namespace tavil::pos {

class TFormPrincipal;

// The station's card chooser (TFormPagamentoCartao), its POS form (typed, the acquirer's terminal or the
// POS-terminal server) and the Zoop terminal, over the hub `janela`. The lists of brands, acquirers and
// POS-terminal rows are read once, when first needed, and kept for the step's next cards.
class TTerminaisCartaoEstacao : public fechamento::ITerminaisCartao
{
public:
    TTerminaisCartaoEstacao(QWidget &janela, TFormPrincipal &tela, platform::db::Connection &conexao,
                            std::function<int(QDialog &)> executaModal);
    ~TTerminaisCartaoEstacao() override;
    TTerminaisCartaoEstacao(const TTerminaisCartaoEstacao &) = delete;
    TTerminaisCartaoEstacao &operator=(const TTerminaisCartaoEstacao &) = delete;

    // A promotion bound to the card's BIN applies to the sale: the chooser offers TEF Dial alone.
    bool FExistePromoBin = false;

    bool TemSolucoes() override;
    bool EscolheModo(QString &modo, QString &tipoTEF) override;
    void GravaTipoCartao(const QString &valor) override;
    bool PagaPOS(fechamento::TCartaoPOS &cartao) override;
    bool PagaZoop(platform::Currency valor, fechamento::TRespostaZoop &resposta) override;

private:
    struct TListas;
    TListas &listas();
    bool PagaPOSValidador(fechamento::TCartaoPOS &cartao);

    QWidget &m_janela;
    TFormPrincipal &m_tela;
    platform::db::Connection &m_conexao;
    std::function<int(QDialog &)> m_executaModal;
    QString m_ini;
    std::unique_ptr<TListas> m_listas;
};

// The station's TEF window (TFormTEF) for the client chosen, with the station's file.
class TTefCartoesEstacao : public fechamento::ITefCartoes
{
public:
    TTefCartoesEstacao(const QString &arquivoIni, platform::db::Connection &conexao)
        : m_ini(arquivoIni), m_conexao(conexao)
    {
    }
    shared::tef::TProcessoTEF *Inicia(const QString &tipoTEF) override;
    void Finaliza() override;

private:
    QString m_ini;
    platform::db::Connection &m_conexao;
};

// The Ceará payment validator through the register's SAT (the closing hands it only on such a station).
class TValidadorPagamentosEstacao : public fechamento::IValidadorPagamentos
{
public:
    TValidadorPagamentosEstacao(int idCaixa, platform::db::Connection &conexao)
        : m_idCaixa(idCaixa), m_conexao(conexao)
    {
    }
    int EnviarPagamento(platform::Currency baseIcms, platform::Currency valor) override;
    int EnviaStatusPagamento(const fechamento::TStatusPagamentoVFPe &status) override;

private:
    int m_idCaixa;
    platform::db::Connection &m_conexao;
};

// The hub's exit with TEF cards taken: the cards undone through `tef` (null: the station's TEF window).
void CancelaCartoesTEFDoHub(fechamento::TFormFechamentoPagamento &hub, fechamento::ITefCartoes *tef,
                            TFormPrincipal &tela, platform::db::Connection &conexao);

} // namespace tavil::pos
