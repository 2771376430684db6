#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The conference printout of a table, tab or delivery order: a non-fiscal roll printout (80 mm, or 58 mm
// in a 48 mm column) of what the document has consumed so far, its totals, fee, cover, advance, the value
// per occupant of a table and an iFood order's payments.
namespace tavil::pos {

using platform::Currency;

struct TItemConferencia
{
    QString descricao;
    QString medida;
    Currency qtd;
    Currency total;
    Currency desconto;
    bool cancelado = false;
};

struct TPagamentoIfood
{
    QString tipo;     // "Dinheiro" or "Cartão"
    QString bandeira; // the payment's description
    Currency valor;
    Currency valorPago; // what the customer hands over (0 when no change is due)
    Currency troco;
};

struct TConferencia
{
    // Emitter.
    QString nome, cnpj, ie, endereco;
    bool ajustesSC = false; // emitter in SC: "Conta Cliente (...)" and "CUPOM"
    bool imprimeEmitente = true;
    // Document.
    QString titulo; // "Conferência de Mesa - 5"
    int senha = 0;
    QString tipo;
    QString atendente;
    Currency totalItens, subtotal, taxaServico, cover, acrescimo, desconto, adiantamento, totalPagar;
    int ocupantes = 0; // tables only (at least 1); 0 for the others
    Currency valorOcupantes;
    QString ifood, mensagemIfood;
    std::vector<TPagamentoIfood> pagamentosIfood;
    std::vector<TItemConferencia> itens;
    // The delivery block ("Dados para entrega:"), printed with `imprimeEndereco` when a customer was found.
    bool imprimeEndereco = false;
    bool temCliente = false;
    QString cliNome, cliEndereco, cliComplemento, cliBairro, cliCidade, obs, horaEntrega;
};

// The conference of pre-sale `idPreVenda` as the window shows it (`descCartao` the tile number):
// `agrupar` equal items (description, unit, state) as one line; `cancelados` the cancelled items too.
TConferencia CarregaConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao,
                                bool agrupar, bool cancelados);

// The prepared printout: `estreito` the 58 mm layout, else the 80 mm one at `fonte` points; `margem` mm;
// cancelled lines struck through (red unless `elginI9`).
std::unique_ptr<platform::report::Report> LayoutConferencia(const TConferencia &c, bool estreito, int fonte,
                                                            int margem, bool elginI9);

// Imprime_Conferencia: the station's printer settings (IMPRESSORA, MINIIMPRESSORA58MM, MARGEMESQUERDA of
// `arquivoEstacao`), FONTE_IMPRESSAO_CONFERENCIA, BRASK_IMP_CANCEL_CONF; one job on the station's queue,
// no dialog; the delivery block with BRASK_ENDERECO_CONFERENCIA "S". Printer faults are shown as information.
void ImprimeConferencia(platform::db::Connection &conexao, int idPreVenda, const QString &descCartao, bool agrupar,
                        const QString &arquivoEstacao);

} // namespace tavil::pos
