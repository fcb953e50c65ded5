package org.veldmoor.host;

import java.util.ArrayList;
import java.util.List;

/** The calls that the game made into the host activity, in order ("OnShowAd(1)", "GetAdFlag(10)"). */
public final class HostRecord {
    private static final List<String> calls = new ArrayList<>();

    private HostRecord() {}

    public static synchronized void add(String call) {
        calls.add(call);
    }

    public static synchronized List<String> take() {
        List<String> all = new ArrayList<>(calls);
        calls.clear();
        return all;
    }
}
