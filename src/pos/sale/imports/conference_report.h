#pragma once

#include <vector>

#include <QImage>
#include <QString>

#include "pos/sale/imports/conference_data.h"

namespace tavil::platform::report {
class Report;
}

// The conference printout as a roll report in two widths: 80 mm (72 mm of print) in Arial Narrow at the
// station's font size, or 58 mm in a 48 mm column; the emitter, the title, the non-fiscal lines, the items
// (cancelled ones struck through), the totals, the occupants, the delivery block and the delivery-platform
// payments, and the moment it was printed.
namespace tavil::pos {

struct TEmitenteConferencia
{
    QString nome, cnpj, ie, endereco; // endereco: street, number, district, city and state on one line
};

struct TClienteConferencia
{
    QString nome, fone, endereco, complemento, bairro, cidade, horaEntrega, obs;
};

struct TConferencia
{
    TEmitenteConferencia emitente;
    QImage logo; // the emitter's LOGO (none: no picture)
    bool imprimeEmitente = true; // NFCE_IMPRESSAO_EMITENTE not "S": the CNPJ and IE line
    QString titulo;
    int senha = 0;
    bool ajustesSC = false; // the PAF descriptions
    std::vector<TLinhaConferencia> linhas;
    std::vector<TAdicionalConferencia> adicionais;
    TResumoConferencia resumo;
    bool imprimeEndereco = false;
    bool temCliente = false;
    TClienteConferencia cliente;
    TIfoodConferencia ifood;
    bool elginI9 = false; // cancelled lines not in red
};

// Fills `relatorio` (empty) with the conference. `fonte` the 80 mm base size (FONTE_IMPRESSAO_CONFERENCIA,
// 8 when not a whole number); `margemEsquerda` the station's left margin in mm (MARGEMESQUERDA).
void MontaConferencia(platform::report::Report &relatorio, const TConferencia &conferencia, bool mm58, int fonte,
                      int margemEsquerda = 0);

// Prints the conference on the station's queue `fila` without a dialog (one job); ReportError when the
// station has no such queue.
void ImprimeConferencia(const TConferencia &conferencia, bool mm58, int fonte, const QString &fila);

// FONTE_IMPRESSAO_CONFERENCIA as the 80 mm layout takes it.
int FonteConferencia(const QString &parametro);

} // namespace tavil::pos
