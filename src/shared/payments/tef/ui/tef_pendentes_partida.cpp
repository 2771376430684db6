#include "shared/payments/tef/ui/tef_pendentes_partida.h"

#include <QFile>

#include "shared/payments/tef/tef_resolvedor_venda.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared::tef {

namespace {

// Thrown by the immediate end while the pending transactions are settled, so that the caller ends the
// program its own way (with code 0, its windows closed).
struct FimPorTEFPendente
{
};

// The resolver and the immediate end of the settling, put back on every way out.
class GuardaPartida
{
public:
    GuardaPartida(platform::db::Connection &conexao, QStringList *gravadas)
        : m_resolvedor(TProcessoTEF::DefineResolvedorVenda(
              [resolvedor = ResolvedorVendaGravada(conexao), gravadas](const TTransacaoArquivoTEF &t) {
                  const std::optional<bool> gravada = resolvedor(t);
                  if (gravadas && gravada.value_or(false))
                      gravadas->append(t.NSU.trimmed());
                  return gravada;
              })),
          m_encerramento(setEncerramentoImediato([] { throw FimPorTEFPendente(); }))
    {
    }
    ~GuardaPartida()
    {
        TFormTEF::FinalizaTEF();
        setEncerramentoImediato(std::move(m_encerramento));
        TProcessoTEF::DefineResolvedorVenda(std::move(m_resolvedor));
    }
    GuardaPartida(const GuardaPartida &) = delete;
    GuardaPartida &operator=(const GuardaPartida &) = delete;

private:
    TResolvedorVendaTEF m_resolvedor;
    EncerramentoImediato m_encerramento;
};

} // namespace

bool VerificaTransacoesTEFPendentes(platform::db::Connection &conexao, const QString &arqIni,
                                    bool imprimeVinculado, QStringList *gravadas)
{
    if (!QFile::exists(TProcessoTEF::getPasta() + QStringLiteral("tef.kv")))
        return true;
    GuardaPartida guarda(conexao, gravadas);
    TFormTEF *form = TFormTEF::IniciaTEF(QString(), arqIni, false, &conexao);
    form->Processo().Imprime_Vinculado = imprimeVinculado;
    try {
        form->Processo().VerificaTransacoesArquivo(arqIni);
    } catch (const FimPorTEFPendente &) {
        return false;
    }
    return true;
}

} // namespace tavil::shared::tef
