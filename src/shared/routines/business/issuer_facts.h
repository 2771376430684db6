#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
class Transaction;
}

// Short questions about the issuing company and the documents already recorded. A null connection means
// ConexaoPrincipal. The routines that take a connection let database errors reach the caller; the others
// report a failed read and answer their "no" value.
namespace tavil::shared {

// The state of the company's city, trimmed; empty when there is none.
QString UfEmitente(platform::db::Connection *conexao);
// The trade name, trimmed; when it is empty and `usaRazaoSocial` is set, the legal name.
QString NomeEmitente(platform::db::Connection *conexao, bool usaRazaoSocial);
// The company's CNPJ, trimmed.
QString CnpjEmitente(platform::db::Connection *conexao);
// The legal name (TB_EMITENTE.NOME) and the trade name (V_EMITENTE.NOME_FANTA) as stored, as the collection
// messages write them; empty when the company is not registered.
QString RazaoSocialEmitente(platform::db::Connection &conexao);
QString FantasiaEmitente(platform::db::Connection &conexao);

// The company's Simples Nacional option ("Optante Simples Nacional:", TB_EMITENTE.SIMPLES): "S" opted in, "N"
// not; anything else (a company never saved by its form) is not informed.
enum class TOpcaoSimples { SemEmpresa, NaoInformada, Optante, NaoOptante };
// The option of the column's text (blanks around it ignored); never SemEmpresa.
TOpcaoSimples OpcaoSimples(const QString &simples);
// The option of the company's row (SemEmpresa without one), inside `transacao` when one is given (database
// errors reach the caller).
TOpcaoSimples OpcaoSimplesEmitente(platform::db::Connection &conexao,
                                   platform::db::Transaction *transacao = nullptr);
// True when the company opted in ("S").
bool EmitenteOptanteSimples(platform::db::Connection &conexao,
                            platform::db::Transaction *transacao = nullptr);
// True when the documents' items follow the Simples Nacional rules (a CSOSN in place of the CST): the company
// opted in and its tax regime code (EMITENTE_CRT, the documents' CRT) is "1". The code "2" (the state's
// sub-limit exceeded) and the normal regime follow the CST rules.
bool TributacaoPeloSimples(TOpcaoSimples opcao, const QString &crt);

// True when the company shares its registrations with the group's other companies (TB_MULTI_CONFIG's
// UTILIZA_MULTI_EMPRESA is "1").
bool UtilizaMultiEmpresa(platform::db::Connection &conexao);

// False when the company's state is AL, MS or SC (no invoices on pre-printed forms).
bool UFPermiteNotaFormulario();
// True when the company is in SC and has issued an NFC-e.
bool ExisteNFCeEmitidaSC();
// The same question on `conexao`, inside `transacao` when one is given (database errors reach the caller).
bool ExisteNFCeEmitidaSC(platform::db::Connection &conexao, platform::db::Transaction *transacao);
// True (and DocumentosGRAtivos set) when a managerial coupon or a converted invoice exists.
bool ExisteDocumentoGR(platform::db::Connection *conexao);
// True when a document of the old model "77" exists.
bool ExisteVendaModelo77(platform::db::Connection *conexao);
// True when the first active series of the model ("55" when empty; restricted to `serie` when given) is a
// model-55 series; otherwise only in the homologation environment (NFE-AMBIENTE "2").
bool ExisteSerieNFeAtiva(const QString &serie, const QString &modelo);

// The nature of operation and the producer/reseller flag of the newest document of a module ("NFVENDA":
// exits only; "NFCOMPRA"). Any other module answers empty.
QString UltimaNaturezaOperacao(const QString &modulo);
QString UltimoProdRev(const QString &modulo);

// True when the product exists and is not a service (ID_TIPOITEM 9).
bool ProdutoNaoEhServico(int idEstoque);
// True when any document item refers to the product identifier.
bool ProdutoTemMovimentos(int idIdentificador);

// The public taxpayer-registry page of a state (upper-case abbreviation); the national portal for any
// other text and the federal CNPJ page for an empty one (settings [CONSULTA_CADASTRO]).
QString UrlConsultaCadastroUF(const QString &uf);

} // namespace tavil::shared
