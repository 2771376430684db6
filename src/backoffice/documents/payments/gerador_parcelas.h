#pragma once

// The instalment generator lives with the finance routines both programs share.
#include "shared/routines/finance/gerador_parcelas.h"

namespace tavil::backoffice::payments {

using shared::FormaPagamentoInstantanea;
using shared::TPlanoParcelas;
using shared::TRegrasVencimento;
using shared::TParcelaGerada;
using shared::VencimentosParcelas;
using shared::ValoresParcelas;
using shared::JurosParcelamento;
using shared::DivisaoPossivel;
using shared::kMsgDivisaoImpossivel;
using shared::TResultadoGeracao;
using shared::TGeracaoParcelas;
using shared::GeraParcelas;
using shared::RedataParcelas;
using shared::TChavesTemporarias;
using shared::AcertaCentavoTotal;
using shared::TDestinoParcelas;
using shared::DestinoPagar;
using shared::GravaParcelas;
using shared::SomaCampo;

} // namespace tavil::backoffice::payments
